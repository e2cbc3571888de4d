/*
 * Maps font names to files and opens faces on demand through SDL_ttf, keeping each opened face in
 * a cache keyed by name and pixel size. ForGlyph asks Get for the named face and walks a fixed
 * list of fallbacks only when that face lacks the character. The library owns the faces: callers
 * borrow the pointers, which die when SetFontFile replaces that name's file or Clear empties the
 * cache.
 */
#include "engine/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "base/Log.h"

namespace engine {
namespace {

// A variable that is set but empty counts as unset, so the fallback path still applies.
std::string EnvOr(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : std::string(fallback);
}

}  // namespace

FontLibrary& FontLibrary::Instance() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary() {
  std::string latin = EnvOr("TAVRIN_FONT_LATIN", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  std::string cjk = EnvOr("TAVRIN_FONT_CJK", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
  files_[kLatin] = {latin, 0};
  // Face order inside the Noto Sans CJK collection.
  files_[kJapanese] = {cjk, 0};
  files_[kKorean] = {cjk, 1};
  files_[kSimplifiedChinese] = {cjk, 2};
  files_[kTraditionalChinese] = {cjk, 3};
  files_[kSymbols] = {EnvOr("TAVRIN_FONT_SYMBOLS", "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf"), 0};
}

std::vector<std::string> FontLibrary::Names() const {
  std::vector<std::string> out;
  for (const auto& [name, file] : files_) out.push_back(name);
  return out;
}

bool FontLibrary::Has(std::string_view name) const { return files_.find(name) != files_.end(); }

void FontLibrary::SetFontFile(const std::string& name, std::string path, int faceIndex) {
  // Every size cached under this name comes from the old file and must go, or Get would keep
  // returning it.
  for (auto it = open_.begin(); it != open_.end();) {
    if (it->first.first == name) {
      TTF_CloseFont(it->second);
      it = open_.erase(it);
    } else {
      ++it;
    }
  }
  files_[name] = {std::move(path), faceIndex};
  // Makes ForGlyph check the disk again, since the earlier answer was about the old path.
  if (name == kSymbols) symbolsPresent_ = -1;
}

TTF_Font* FontLibrary::Get(std::string_view name, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  auto file = files_.find(name);
  if (file == files_.end()) {
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
      warned_.emplace_back(name);
      base::Log::Warning("FontLibrary: unknown font '" + std::string(name) + "', using " + kLatin);
    }
    file = files_.find(kLatin);
  }
  // Keyed by the resolved name, so an unknown name shares the Latin faces instead of opening its
  // own.
  auto key = std::make_pair(file->first, pixelSize);
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  if (!ttfReady_) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
      base::Log::Error(std::string("FontLibrary: TTF_Init failed: ") + TTF_GetError());
      return nullptr;
    }
    ttfReady_ = true;
  }
  TTF_Font* font = TTF_OpenFontIndex(file->second.path.c_str(), pixelSize, file->second.faceIndex);
  if (!font) {
    base::Log::Error("FontLibrary: cannot open " + file->second.path + ": " + TTF_GetError());
    // The retry ends after one step, because a Latin failure returns nullptr below.
    if (file->first != kLatin) return Get(kLatin, pixelSize);
    return nullptr;
  }
  open_[key] = font;
  return font;
}

bool FontLibrary::Provides(TTF_Font* font, char32_t codepoint) const {
  if (!font) return false;
  return TTF_GlyphIsProvided32(font, static_cast<Uint32>(codepoint)) != 0;
}

TTF_Font* FontLibrary::ForGlyph(std::string_view name, int pixelSize, char32_t codepoint) {
  TTF_Font* primary = Get(name, pixelSize);
  // ASCII skips the glyph check and the fallbacks; primary may be nullptr here.
  if (codepoint < 0x80 || Provides(primary, codepoint)) return primary;
  static const char* kFallbacks[] = {kLatin, kKorean, kJapanese, kSimplifiedChinese,
                                     kTraditionalChinese, kSymbols};
  for (const char* fb : kFallbacks) {
    if (name == fb) continue;
    // Get would log an error and fall back to Latin for a missing symbol file, so its presence is
    // checked once and remembered.
    if (fb == std::string_view(kSymbols)) {
      if (symbolsPresent_ < 0) {
        std::error_code ec;
        symbolsPresent_ = std::filesystem::exists(files_[kSymbols].path, ec) ? 1 : 0;
        if (!symbolsPresent_) {
          base::Log::Info("FontLibrary: no symbol font at " + files_[kSymbols].path +
                          "; characters outside the text fonts show as a replacement mark");
        }
      }
      if (!symbolsPresent_) continue;
    }
    TTF_Font* f = Get(fb, pixelSize);
    if (Provides(f, codepoint)) return f;
  }
  return primary;
}

void FontLibrary::Clear() {
  for (auto& [key, font] : open_) TTF_CloseFont(font);
  open_.clear();
}

}  // namespace engine
