// A chat message as another player's client sent it, read as the lobby reads it: the message JSON
// with its record table, the written form read back, and the chat manager's own delivery of a
// batch (the sender comes from the broker's topic, never from the body).
// Input: the first line is the sender's id, the second the channel, the rest the message body.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Json.h"
#include "fuzz/FuzzSupport.h"
#include "server/ChatManager.h"
#include "server/ChatMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  std::string_view rest = fuzz::Text(data, size);
  const std::string sender(fuzz::TakeLine(rest));
  const std::string channel(fuzz::TakeLine(rest));
  const std::string body(rest);

  ChatMessage message;
  std::string error;
  if (base::FromJsonText(body, message, &error)) {
    ChatMessage again;
    if (!base::FromJsonText(base::ToJsonText(message), again, &error)) __builtin_trap();
    if (again.msg != message.msg || again.nick != message.nick || again.uid != message.uid) __builtin_trap();
  }

  static ChatManager* chat = new ChatManager();
  int delivered = 0;
  int32_t seenUid = -1;
  auto subscription = chat->OnGetPublicMessage.Subscribe([&](const std::string&, const std::vector<ChatData>& list) {
    delivered += static_cast<int>(list.size());
    for (const ChatData& d : list) seenUid = d.message.uid;
  });
  if (ChatManager::IsValidChannelName(channel)) {
    chat->OnGetMessages(channel, {sender, sender}, {body, body});
    // The body's own uid never survives: what is delivered carries the topic's id or none.
    if (delivered > 0 && seenUid < 0) __builtin_trap();
  }
  return 0;
}
