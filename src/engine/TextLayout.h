#pragma once
// Text layout with SDL_ttf: rich-text runs, glyph fallback between fonts, line wrapping (at
// spaces, and between Chinese and Japanese characters where the language allows: never before
// closing or after opening punctuation; Korean, like the alphabetic scripts, breaks at spaces),
// fitting into a box (shrink, then break a too-wide word, then ellipsis), alignment, preferred
// size.
// Positions are in pixels of the target, relative to the top-left corner of the text's box.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/TextAnchor.h"
#include "engine/Vector2.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct TextStyle {
  std::string fontName = "DejaVuSans";
  float fontSize = 28.0f;
  Color color = Color::White();
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  bool richText = true;
  float lineSpacing = 1.0f;
  // Overflow: with bestFit the size shrinks (down to minFontSize; 0 or less: 60 % of the size,
  // but not under kSmallestFontSize) until the text fits the box with lines broken only between
  // words; at the smallest size a word wider than a line breaks between its characters; with
  // ellipsis what still does not fit is cut and ends in "…".
  bool bestFit = false;
  float minFontSize = 0.0f;
  bool ellipsis = false;
  bool operator==(const TextStyle&) const = default;
};

struct TextPiece {
  std::string text;  // UTF-8, one font and colour
  TTF_Font* font = nullptr;
  Color color;
  float x = 0.0f;
  float y = 0.0f;  // top of the piece's font box
  float width = 0.0f;
  float height = 0.0f;
};

struct TextLayoutResult {
  std::vector<TextPiece> pieces;
  Vector2 contentSize;  // the laid-out text's size in pixels
  int lineCount = 0;
  float fontSize = 0.0f;   // canvas units, after best fit
  bool truncated = false;  // cut with an ellipsis
  bool overflows = false;  // larger than the box even so
};

class TextLayout {
 public:
  // The smallest size (canvas units) a text shrinks to unless its style says otherwise.
  static constexpr float kSmallestFontSize = 14.0f;
  static float MinFontSize(const TextStyle& style);
  // Lays `text` out in a box of `boxSize` pixels; `scale` is pixels per canvas unit (font sizes
  // are in canvas units). A box width of 0 or less never wraps.
  static TextLayoutResult Layout(std::string_view text, const TextStyle& style, Vector2 boxSize,
                                 float scale);
  // The size the text wants in canvas units: unwrapped width, or with `wrapWidth` > 0 the height
  // it needs when wrapped at that width.
  // Whether a laid-out text stays inside a box (a zero box side does not limit).
  static bool Fits(const TextLayoutResult& r, Vector2 boxSize);
  static Vector2 PreferredSize(std::string_view text, const TextStyle& style,
                               float wrapWidth = 0.0f);
  // Decodes one code point at `i` (advancing it); malformed bytes read as U+FFFD.
  static char32_t NextCodepoint(std::string_view s, size_t& i);
  static bool IsCjk(char32_t c);
  static bool IsHangul(char32_t c);
  // Punctuation that may not start a line / end one.
  static bool IsClosingPunctuation(char32_t c);
  static bool IsOpeningPunctuation(char32_t c);
};

}  // namespace engine
