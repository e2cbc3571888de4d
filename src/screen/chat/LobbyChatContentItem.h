#pragma once
// One line of the lobby chat: "[Rank N][nick] : message". Another player's name and message are
// shown exactly as typed (any tag in them is escaped), on one line and cut to the chat's length.
// The own name is green when the chat service authenticated the message as the player's own
// (whatever id the body claims); the colours come from numbers, never from the body's text.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Text.h"

struct ChatData;

class LobbyChatContentItem : public engine::Component {
  ENGINE_COMPONENT(LobbyChatContentItem)

 public:
  static constexpr size_t MAX_PART_LENGTH = 30;  // 16-bit units, as a message may be long

  engine::Ref<engine::Text> textMsg;

  // The pooled line's template (inactive under `parent`).
  static engine::Node* BuildTemplate(engine::Node* parent);

  void SetData(const ChatData& data);
  // The coloured rank prefix; RankWord is the same without colour.
  static std::string GetRank(int32_t rank);
  static std::string RankWord(int32_t rank);
  // The whole line of a message (the lobby's preview shows it with the rank uncoloured).
  static std::string LineText(const ChatData& data, bool rankColour);
  // Text from outside made safe for a one-line label: tags escaped, control characters and line
  // breaks as blanks, bad UTF-8 as U+FFFD, cut after `maxUnits` 16-bit units.
  static std::string PlainOneLine(std::string_view text, size_t maxUnits);
  // Length in 16-bit units (a character beyond U+FFFF counts two); bad bytes count one each.
  static size_t Utf16Length(std::string_view text);

  void RemapRefs(const engine::CloneMap& map) override { map.Remap(textMsg); }
};
