#pragma once
// One chat message as it travels: JSON with these keys, in this order. `cmdData` is null unless a
// kind carries extra data.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Json.h"
#include "server/ChatType.h"

struct ChatMessage {
  std::string nick;
  int32_t uid = 0;
  int32_t rank = 0;
  std::string msg;
  int64_t time = 0;  // server seconds since 1970, whole
  ChatType chatType = ChatType::Message;
  std::optional<std::vector<std::string>> cmdData;

  static const base::FieldTable<ChatMessage>& JsonFields();
};
