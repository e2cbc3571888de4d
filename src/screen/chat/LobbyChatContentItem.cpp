#include "screen/chat/LobbyChatContentItem.h"

#include "base/Format.h"
#include "data/DataManager.h"
#include "data/LanguageID.h"
#include "data/records/UserData.h"
#include "engine/LayoutElement.h"
#include "engine/RichText.h"
#include "screen/ScreenKit.h"
#include "server/ChatData.h"

namespace {

// The next code point of `text` from `at` (advanced); U+FFFD for a bad sequence (one byte).
char32_t NextCodePoint(std::string_view text, size_t& at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || at + length > text.size()) {
    ++at;
    return lead < 0x80 ? lead : 0xFFFD;
  }
  char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) {
      ++at;
      return 0xFFFD;
    }
    cp = (cp << 6) | (byte(at + i) & 0x3F);
  }
  const bool overlong = (length == 2 && cp < 0x80) || (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++at;
    return 0xFFFD;
  }
  at += length;
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

engine::Node* LobbyChatContentItem::BuildTemplate(engine::Node* parent) {
  engine::Node* node = ScreenKit::Rect(parent, "ChatItem", {}, {660, 34});
  node->AddComponent<engine::LayoutElement>()->preferredHeight = 34;
  auto* item = node->AddComponent<LobbyChatContentItem>();
  engine::Text* text = ScreenKit::Label(node, "Text", {}, {650, 32}, 20, ScreenKit::kText, engine::TextAnchor::MiddleLeft);
  text->wrap = false;
  // A long line shrinks (keeping its colours); only past the smallest size is it cut.
  text->bestFit = true;
  text->minFontSize = 13;
  text->ellipsis = true;
  item->textMsg = engine::Ref<engine::Text>(text);
  node->SetActive(false);
  return node;
}

size_t LobbyChatContentItem::Utf16Length(std::string_view text) {
  size_t units = 0;
  for (size_t at = 0; at < text.size();) units += NextCodePoint(text, at) > 0xFFFF ? 2 : 1;
  return units;
}

std::string LobbyChatContentItem::PlainOneLine(std::string_view text, size_t maxUnits) {
  std::string plain;
  size_t units = 0;
  for (size_t at = 0; at < text.size();) {
    char32_t cp = NextCodePoint(text, at);
    const size_t width = cp > 0xFFFF ? 2 : 1;
    if (units + width > maxUnits) break;
    units += width;
    if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0) || cp == 0x2028 || cp == 0x2029) cp = U' ';
    AppendUtf8(plain, cp);
  }
  return engine::RichText::Escape(plain);
}

std::string LobbyChatContentItem::GetRank(int32_t rank) {
  const std::string plain = RankWord(rank);
  if (rank >= 1 && rank <= 10) return "<color=red>" + plain + "</color>";
  if (rank >= 11 && rank <= 50) return "<color=orange>" + plain + "</color>";
  if (rank >= 51 && rank <= 100) return "<color=yellow>" + plain + "</color>";
  return plain;
}

std::string LobbyChatContentItem::RankWord(int32_t rank) {
  return "[" + base::Format(ScreenKit::Text(LanguageID::COMMON_RANK), rank > 0 ? std::to_string(rank) : "-") + "]";
}

std::string LobbyChatContentItem::LineText(const ChatData& data, bool rankColour) {
  const ChatMessage& message = data.message;
  // The sender is the id the chat service authenticated (the chat manager puts it in `uid` too);
  // the colours are ours, from numbers: nothing of the body's text can make them.
  const UserData* user = DataManager::User();
  const bool own = user != nullptr && !data.sender.empty() && data.sender == std::to_string(user->uid);
  // Name and rank are shown only as the server's relay stamped them; a body it did not stamp
  // could claim any, so such a line names its sender by id and shows no rank.
  const int32_t rank = data.stamped ? message.rank : 0;
  const std::string nick = "[" + PlainOneLine(data.stamped ? message.nick : data.sender, MAX_PART_LENGTH) + "]";
  return (rankColour ? GetRank(rank) : RankWord(rank)) + (own ? "<color=green>" + nick + "</color>" : nick) + " : " +
         PlainOneLine(message.msg, MAX_PART_LENGTH);
}

void LobbyChatContentItem::SetData(const ChatData& data) { ScreenKit::SetText(textMsg.Get(), LineText(data, true)); }
