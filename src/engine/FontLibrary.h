#pragma once
// Fonts by name. Five names, one per script family the game shows:
//   "DejaVuSans"       Latin and Cyrillic (English, German, Russian)
//   "NotoSansCJK-KR"   Korean        "NotoSansCJK-JP"   Japanese
//   "NotoSansCJK-SC"   Simplified Chinese   "NotoSansCJK-TC"   Traditional Chinese
// Files are found at their Debian paths; the settings TAVRIN_FONT_LATIN and TAVRIN_FONT_CJK
// (environment) or SetFontFile point elsewhere. Opened faces are cached per pixel size.
// A glyph that the chosen font lacks is drawn with the first other font that has it, so a
// Korean name in a Latin label still reads; the last fallback is a symbol font ("Symbols",
// Debian's Symbola, setting TAVRIN_FONT_SYMBOLS) for emoji and signs, used only where it is
// installed. Main thread only.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary {
 public:
  static constexpr const char* kLatin = "DejaVuSans";
  static constexpr const char* kKorean = "NotoSansCJK-KR";
  static constexpr const char* kJapanese = "NotoSansCJK-JP";
  static constexpr const char* kSimplifiedChinese = "NotoSansCJK-SC";
  static constexpr const char* kTraditionalChinese = "NotoSansCJK-TC";
  static constexpr const char* kSymbols = "Symbols";

  static FontLibrary& Instance();

  std::vector<std::string> Names() const;
  bool Has(std::string_view name) const;
  void SetFontFile(const std::string& name, std::string path, int faceIndex);
  // The face of `name` at `pixelSize` (clamped to 1..512); an unknown name gives the Latin font
  // (with one warning). nullptr only when no font file can be opened at all.
  TTF_Font* Get(std::string_view name, int pixelSize);
  // `name`'s face when it has a glyph for `codepoint`, else the first fallback that has one,
  // else `name`'s face (which draws its missing-glyph box).
  TTF_Font* ForGlyph(std::string_view name, int pixelSize, char32_t codepoint);
  bool Provides(TTF_Font* font, char32_t codepoint) const;
  // Closes every face (the next Get opens them again).
  void Clear();

 private:
  FontLibrary();
  struct FontFile {
    std::string path;
    int faceIndex = 0;
  };
  std::map<std::string, FontFile, std::less<>> files_;
  std::map<std::pair<std::string, int>, TTF_Font*> open_;
  std::vector<std::string> warned_;
  bool ttfReady_ = false;
  int symbolsPresent_ = -1;  // -1 not yet looked for
};

}  // namespace engine
