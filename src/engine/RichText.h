#pragma once
// Rich text: the tag subset the UI draws and the escape for text that comes from outside.
//
// * <color=NAME>, <color=#RRGGBB>, <color=#RRGGBBAA> ... </color>; quotes around the value are
//   allowed. <size=N> (canvas units) or <size=N%> (of the current size) ... </size>. Tags nest;
//   a closing tag with nothing open, an unknown tag or a bad value is shown as typed.
// * <noparse>...</noparse>: everything inside is literal.
// * Escape(text) makes any text show exactly as typed, whatever tags it holds: every '<' becomes
//   a literal '<'. Use it for other players' names and messages and for mail texts.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"

namespace engine {

struct TextRun {
  std::string text;  // UTF-8
  Color color;
  float size = 0.0f;
  bool operator==(const TextRun&) const = default;
};

class RichText {
 public:
  // Splits `text` into runs of one colour and size (adjacent runs with equal style are merged).
  static std::vector<TextRun> Parse(std::string_view text, Color baseColor, float baseSize,
                                    bool richText = true);
  static std::string Escape(std::string_view text);
  // The text without tags, as it reads on screen.
  static std::string StripTags(std::string_view text);
  // A colour name (red, white, ...) or #RRGGBB / #RRGGBBAA; empty when it is neither.
  static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace engine
