#include "engine/SpriteLibrary.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "base/Log.h"
#include "engine/ArtLibrary.h"
#include "engine/FontLibrary.h"
#include "engine/IconPainter.h"

namespace engine {
namespace {

// Ties the surface to a shared pointer, so SDL_FreeSurface runs when the last sprite or other
// holder lets go. A raw pointer passed here must not be freed elsewhere.
std::shared_ptr<SDL_Surface> Own(SDL_Surface* s) {
  return std::shared_ptr<SDL_Surface>(s, [](SDL_Surface* p) { SDL_FreeSurface(p); });
}

// Adding 0.5 before the cast rounds to nearest: 0.5 gives 128, not 127.
Uint32 Argb(float r, float g, float b, float a) {
  auto c = [](float v) { return static_cast<Uint32>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return (c(a) << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
}

// Hue is in degrees below 360, the rest in 0..1. The strongest channel gets c, the next x, and m
// lifts all three. Hue 90 with s 0.55 and v 0.85 gives c 0.4675, x 0.234, m 0.3825, so about
// (0.62, 0.85, 0.38).
void HsvToRgb(float h, float s, float v, float& r, float& g, float& b) {
  float c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60.0f, 2.0f) - 1)), m = v - c;
  float rr = 0, gg = 0, bb = 0;
  if (h < 60) rr = c, gg = x;
  else if (h < 120) rr = x, gg = c;
  else if (h < 180) gg = c, bb = x;
  else if (h < 240) gg = x, bb = c;
  else if (h < 300) rr = x, bb = c;
  else rr = c, bb = x;
  r = rr + m, g = gg + m, b = bb + m;
}

}  // namespace

SpriteLibrary& SpriteLibrary::Instance() {
  static SpriteLibrary library;
  return library;
}

SpriteLibrary::SpriteLibrary() : artDir_(std::string(TAVRIN_CONTENT_DIR) + "/art") {}

void SpriteLibrary::SetArtDir(std::string dir) {
  artDir_ = std::move(dir);
  // Cached sprites came from the old folder and would hide files of the same name in the new one.
  // Sprites held elsewhere live on.
  cache_.clear(), large_.clear();
}

uint32_t SpriteLibrary::Hash(std::string_view text) {
  uint32_t h = 2166136261u;
  // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
  // change the hash between platforms.
  for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

std::string SpriteLibrary::PlaceholderLabel(std::string_view name) {
  size_t cut = name.find_last_of("/_-. ");
  std::string_view tail = name;
  // "ui/btn_close" gives "close", but "icon_" has nothing after its last separator and keeps the
  // whole name.
  if (cut != std::string_view::npos && cut + 1 < name.size()) tail = name.substr(cut + 1);
  std::string label(tail.substr(0, 8));
  return label.empty() ? std::string("?") : label;
}

SpritePtr SpriteLibrary::Get(std::string_view atlas, std::string_view name) {
  auto key = std::make_pair(std::string(atlas), std::string(name));
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  if (auto it = large_.find(key); it != large_.end()) {
    // An expired entry falls through to a fresh load, which overwrites it further down.
    if (SpritePtr s = it->second.lock()) return s;
  }
  SpritePtr sprite;
  // Names come from design tables; anything that could leave the art folder is refused.
  bool safe = name.find("..") == std::string_view::npos && atlas.find("..") == std::string_view::npos &&
              (name.empty() || name.front() != '/') && (atlas.empty() || atlas.front() != '/');
  if (safe && !name.empty()) {
    std::filesystem::path base = atlas.empty() ? std::filesystem::path(artDir_)
                                               : std::filesystem::path(artDir_) / std::string(atlas);
    for (const char* ext : {".png", ".jpg"}) {
      std::filesystem::path file = base / (std::string(name) + ext);
      // With an error code the check returns false on a failure instead of throwing.
      std::error_code ec;
      if (!std::filesystem::is_regular_file(file, ec)) continue;
      SDL_Surface* loaded = IMG_Load(file.c_str());
      if (!loaded) {
        base::Log::Warning("SpriteLibrary: cannot load " + file.string() + ": " + IMG_GetError());
        continue;
      }
      // The pixel loops of the drawing code read 32-bit ARGB, so palette and 24-bit images are
      // converted once here.
      SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(loaded);
      if (!argb) continue;
      auto s = std::make_shared<Sprite>();
      s->atlas = key.first, s->name = key.second;
      s->region = {0, 0, static_cast<float>(argb->w), static_cast<float>(argb->h)};
      s->surface = Own(argb);
      sprite = s;
      break;
    }
  }
  if (!sprite && safe) {
    ArtLibrary& art = ArtLibrary::Instance();
    if (std::string role = art.RoleForSprite(atlas, name); !role.empty()) {
      // The icon's own name starts after the first six characters of the role.
      sprite = IconPainter::IsDrawnRole(role) ? IconPainter::Draw(std::string_view(role).substr(6))
                                              : art.Load(role, 0, ArtLibrary::TeamOf(role));
    }
  }
  // Also reached when the art library or the painter gave back null.
  if (!sprite) {
    sprite = MakePlaceholder(atlas, name);
    NotePlaceholder(key.first + "/" + key.second);
  }
  // Large art (portraits, backdrops) is kept only while something holds it, as the art library
  // does; small sprites stay.
  if (sprite->region.width * sprite->region.height * 4.0f >= ArtLibrary::kLargeBytes) {
    large_[key] = sprite;
  } else {
    cache_[key] = sprite;
  }
  return sprite;
}

void SpriteLibrary::NotePlaceholder(std::string name) { placeholders_.insert(std::move(name)); }

std::string SpriteLibrary::PlaceholderSummary() const {
  std::string line = std::to_string(placeholders_.size()) + " sprites drawn as placeholders";
  const char* sep = ": ";
  for (const std::string& n : placeholders_) {
    line += sep + n;
    sep = ", ";
  }
  return line;
}

// Shape and hue depend on the name alone, not on the atlas. Sizes outside 8..1024 are clamped.
SpritePtr SpriteLibrary::MakePlaceholder(std::string_view atlas, std::string_view name, int size) {
  size = std::clamp(size, 8, 1024);
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  auto sprite = std::make_shared<Sprite>();
  sprite->atlas = std::string(atlas);
  sprite->name = std::string(name);
  sprite->placeholder = true;
  sprite->region = {0, 0, static_cast<float>(size), static_cast<float>(size)};
  // Without a surface the sprite still has its size, and Pixels() gives null.
  if (!surf) return sprite;
  uint32_t h = Hash(name);
  float r, g, b;
  HsvToRgb(static_cast<float>(h % 360), 0.55f, 0.85f, r, g, b);
  int shape = static_cast<int>((h >> 9) % 4);  // 0 box, 1 disc, 2 diamond, 3 rounded box
  Uint32 fill = Argb(r, g, b, 1), edge = Argb(r * 0.5f, g * 0.5f, b * 0.5f, 1);
  SDL_LockSurface(surf);
  auto* px = static_cast<Uint32*>(surf->pixels);
  int pitch = surf->pitch / 4;
  float half = size / 2.0f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Distance of the pixel's centre from the middle, 0 to 1. At size 128 the first column gives
      // 63.5 / 64 = 0.99, which is past 0.98, so a box keeps a clear rim one pixel wide.
      float dx = std::fabs(x + 0.5f - half) / half, dy = std::fabs(y + 0.5f - half) / half;
      float d;  // 1 at the shape's edge
      switch (shape) {
        case 1: d = std::sqrt(dx * dx + dy * dy); break;
        case 2: d = dx + dy; break;
        case 3: {
          float ex = std::max(0.0f, dx - 0.7f), ey = std::max(0.0f, dy - 0.7f);
          // Past 0.7 on both axes the corner is an arc: at dx = dy = 0.9 this gives 0.7 + 0.28 =
          // 0.98.
          d = ex > 0 && ey > 0 ? 0.7f + std::sqrt(ex * ex + ey * ey) : std::max(dx, dy);
          break;
        }
        default: d = std::max(dx, dy); break;
      }
      px[y * pitch + x] = d > 0.98f ? 0 : d > 0.9f ? edge : fill;
    }
  }
  SDL_UnlockSurface(surf);
  // The label: dark outline under light text, shrunk to fit.
  std::string label = PlaceholderLabel(name);
  // At size 128 the search starts at 25 pixels and steps down until the text fits in 110.
  int pixels = std::max(8, size / 5);
  for (; pixels > 6; --pixels) {
    TTF_Font* f = FontLibrary::Instance().Get(FontLibrary::kLatin, pixels);
    int w = 0, hh = 0;
    if (!f || TTF_SizeUTF8(f, label.c_str(), &w, &hh) != 0 || w <= size * 0.86f) break;
  }
  if (TTF_Font* font = FontLibrary::Instance().Get(FontLibrary::kLatin, pixels)) {
    SDL_Surface* dark = TTF_RenderUTF8_Blended(font, label.c_str(), SDL_Color{20, 20, 20, 255});
    SDL_Surface* light = TTF_RenderUTF8_Blended(font, label.c_str(), SDL_Color{255, 255, 255, 255});
    if (dark && light) {
      SDL_Rect at{(size - light->w) / 2, (size - light->h) / 2, light->w, light->h};
      for (int oy = -1; oy <= 1; ++oy) {
        for (int ox = -1; ox <= 1; ++ox) {
          // Nine dark copies, two pixels apart, make the outline, so they must go down before the
          // light text.
          SDL_Rect o{at.x + ox * 2, at.y + oy * 2, at.w, at.h};
          SDL_BlitSurface(dark, nullptr, surf, &o);
        }
      }
      SDL_BlitSurface(light, nullptr, surf, &at);
    }
    if (dark) SDL_FreeSurface(dark);
    if (light) SDL_FreeSurface(light);
  }
  sprite->surface = Own(surf);
  return sprite;
}

SpritePtr SpriteLibrary::Glow() {
  static SpritePtr glow = [] {
    constexpr int kSize = 32;
    auto sprite = std::make_shared<Sprite>();
    sprite->atlas = "fx", sprite->name = "glow", sprite->placeholder = true;
    sprite->region = {0, 0, kSize, kSize};
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surf) return sprite;
    SDL_LockSurface(surf);
    auto* px = static_cast<Uint32*>(surf->pixels);
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        float dx = (x + 0.5f) / kSize * 2.0f - 1.0f, dy = (y + 0.5f) / kSize * 2.0f - 1.0f;
        float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
        // Squaring makes the fall-off softer: halfway out the alpha is 0.25 rather than 0.5.
        px[y * (surf->pitch / 4) + x] = Argb(1, 1, 1, a * a);
      }
    }
    SDL_UnlockSurface(surf);
    sprite->surface = Own(surf);
    return sprite;
  }();
  return glow;
}

}  // namespace engine
