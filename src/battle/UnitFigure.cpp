/*
 * Paints small unit figures and text labels into SDL surfaces and hands them out as shared
 * sprites. Frames turns an animation name into poses and fetches each through Get, which looks in
 * a cache and calls Draw on a miss; Draw derives colours from the name and paints shapes through
 * Canvas. Label renders text with SDL_ttf and has a cache of its own. Both caches keep their
 * sprites until the program ends and take no lock, so call them from one thread.
 */
#include "battle/UnitFigure.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "engine/FontLibrary.h"
#include "engine/SpriteLibrary.h"
#include "engine/TextLayout.h"

namespace {

struct Rgb {
  float r, g, b;
};

Uint32 Argb(Rgb c, float a = 1.0f) {
  auto v = [](float x) { return static_cast<Uint32>(std::clamp(x, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return (v(a) << 24) | (v(c.r) << 16) | (v(c.g) << 8) | v(c.b);
}

// Takes the hue in degrees and the rest in 0..1. c is the strongest channel's share, x the second
// one's, and m lifts all three to the wanted brightness: hue 200, s 0.6, v 0.85 gives c 0.51, x
// 0.34 and m 0.34, so (0.34, 0.68, 0.85).
Rgb Hsv(float h, float s, float v) {
  float c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60.0f, 2.0f) - 1)), m = v - c;
  float r = 0, g = 0, b = 0;
  if (h < 60) r = c, g = x;
  else if (h < 120) r = x, g = c;
  else if (h < 180) g = c, b = x;
  else if (h < 240) g = x, b = c;
  else if (h < 300) r = x, b = c;
  else r = c, b = x;
  return {r + m, g + m, b + m};
}

// A tiny software canvas over an ARGB surface.
class Canvas {
 public:
  // The pitch is in bytes; dividing by 4 gives the row step in 32-bit pixels, which may exceed the
  // width. The surface is borrowed and must outlive the canvas.
  Canvas(SDL_Surface* s) : s_(s), px_(static_cast<Uint32*>(s->pixels)), pitch_(s->pitch / 4) {}
  void Put(int x, int y, Uint32 c) {
    // Points outside are dropped, so shapes may hang over the canvas edge; a write replaces the
    // pixel, alpha included, without blending.
    if (x >= 0 && y >= 0 && x < s_->w && y < s_->h) px_[y * pitch_ + x] = c;
  }
  void Disc(float cx, float cy, float r, Uint32 fill, Uint32 edge) {
    for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y) {
      for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
        // Distance is taken from the pixel's centre; the outer 2 pixels get the edge colour, so
        // radius 12 leaves a fill of radius 10.
        float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
        if (d <= r) Put(x, y, d > r - 2.0f ? edge : fill);
      }
    }
  }
  // A thick segment (a limb) from (x0,y0) to (x1,y1).
  void Limb(float x0, float y0, float x1, float y1, float w, Uint32 fill) {
    int minX = static_cast<int>(std::min(x0, x1) - w), maxX = static_cast<int>(std::max(x0, x1) + w);
    int minY = static_cast<int>(std::min(y0, y1) - w), maxY = static_cast<int>(std::max(y0, y1) + w);
    // The floor keeps the division below valid for a segment of zero length, which then comes out
    // as a dot.
    float dx = x1 - x0, dy = y1 - y0, len2 = std::max(1e-3f, dx * dx + dy * dy);
    for (int y = minY; y <= maxY; ++y) {
      for (int x = minX; x <= maxX; ++x) {
        // t is the nearest point along the segment, 0 at the start and 1 at the end; clamping it
        // rounds the ends. w is the full width, so 22 reaches 11 pixels to each side.
        float t = std::clamp(((x + 0.5f - x0) * dx + (y + 0.5f - y0) * dy) / len2, 0.0f, 1.0f);
        float d = std::hypot(x + 0.5f - (x0 + t * dx), y + 0.5f - (y0 + t * dy));
        if (d <= w * 0.5f) Put(x, y, fill);
      }
    }
  }
  void Box(int x0, int y0, int x1, int y1, Uint32 fill, Uint32 edge) {
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        bool border = x - x0 < 3 || x1 - x < 3 || y - y0 < 3 || y1 - y < 3;
        Put(x, y, border ? edge : fill);
      }
    }
  }

 private:
  SDL_Surface* s_;
  Uint32* px_;
  int pitch_;
};

}  // namespace

engine::SpritePtr UnitFigure::Get(std::string_view name, Kind kind, Pose pose) {
  static std::map<std::tuple<std::string, int, int>, engine::SpritePtr> cache;
  auto key = std::make_tuple(std::string(name), static_cast<int>(kind), static_cast<int>(pose));
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  engine::SpritePtr figure = Draw(name, kind, pose);
  engine::SpriteLibrary::Instance().NotePlaceholder("units/" + std::string(name));
  cache[key] = figure;
  return figure;
}

std::vector<engine::SpritePtr> UnitFigure::Frames(std::string_view name, Kind kind, std::string_view animation) {
  std::vector<Pose> poses{Pose::Stand};
  if (animation == "walk") poses = {Pose::RunA, Pose::RunB};
  if (animation == "attack") poses = {Pose::Windup, Pose::Strike};
  if (animation == "skill") poses = {Pose::Cast, Pose::Strike};
  if (animation == "die") poses = {Pose::Down};
  // Must follow the lines above, since it overrides their choice: a chest gets one standing frame.
  // An animation not listed here keeps the default Stand.
  if (kind == Kind::Chest && animation != "die") poses = {Pose::Stand};
  std::vector<engine::SpritePtr> out;
  for (Pose p : poses) out.push_back(Get(name, kind, p));
  return out;
}

engine::SpritePtr UnitFigure::Label(const std::string& text, const std::string& font) {
  static std::map<std::pair<std::string, std::string>, engine::SpritePtr> cache;
  auto key = std::make_pair(text, font);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  engine::TextStyle style;
  style.fontName = font;
  style.fontSize = static_cast<float>(kLabelPixels);
  style.wrap = false;
  style.richText = false;
  engine::TextLayoutResult laid = engine::TextLayout::Layout(text, style, {0.0f, 0.0f}, 1.0f);
  // Adds 2 pixels on each side for the outline, which is drawn at offsets of -2, 0 and 2.
  const int w = static_cast<int>(std::ceil(laid.contentSize.x)) + 4;
  const int h = static_cast<int>(std::ceil(laid.contentSize.y)) + 4;
  engine::SpritePtr result;
  // Empty text or a failed surface leaves the result null, and that null is cached too.
  SDL_Surface* surf = text.empty() ? nullptr : SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surf != nullptr) {
    SDL_FillRect(surf, nullptr, 0);
    for (const engine::TextPiece& piece : laid.pieces) {
      if (piece.font == nullptr || piece.text.empty()) continue;
      SDL_Surface* dark = TTF_RenderUTF8_Blended(piece.font, piece.text.c_str(), SDL_Color{20, 20, 20, 255});
      SDL_Surface* light = TTF_RenderUTF8_Blended(piece.font, piece.text.c_str(), SDL_Color{255, 255, 255, 255});
      const int x = static_cast<int>(piece.x) + 2, y = static_cast<int>(piece.y) + 2;
      if (dark) {
        for (int oy = -2; oy <= 2; oy += 2) {
          for (int ox = -2; ox <= 2; ox += 2) {
            // A fresh rectangle per copy, because SDL_BlitSurface writes the clipped area back
            // into it.
            SDL_Rect o{x + ox, y + oy, dark->w, dark->h};
            SDL_BlitSurface(dark, nullptr, surf, &o);
          }
        }
        SDL_FreeSurface(dark);
      }
      if (light) {
        SDL_Rect at{x, y, light->w, light->h};
        SDL_BlitSurface(light, nullptr, surf, &at);
        SDL_FreeSurface(light);
      }
    }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->atlas = "label";
    sprite->name = text;
    sprite->pixelsPerUnit = kLabelPixelsPerUnit;
    sprite->region = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    sprite->surface = std::shared_ptr<SDL_Surface>(surf, [](SDL_Surface* p) { SDL_FreeSurface(p); });
    result = sprite;
  }
  cache[key] = result;
  return result;
}

engine::SpritePtr UnitFigure::Draw(std::string_view name, Kind kind, Pose pose) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->atlas = "units";
  sprite->name = std::string(name);
  sprite->placeholder = true;
  sprite->pixelsPerUnit = kPixelsPerUnit;
  sprite->region = {0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)};
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  // The caller still gets a sprite with its name and region, but no pixels.
  if (surf == nullptr) return sprite;
  SDL_FillRect(surf, nullptr, 0);
  uint32_t h = engine::SpriteLibrary::Hash(name);
  // Hero hues run from 180 to 269. The others wrap around red: a remainder of 10 gives 340, one of
  // 40 gives 370 - 360 = 10.
  float hue = kind == Kind::Hero ? 180.0f + static_cast<float>(h % 90)
                                 : static_cast<float>((h % 70) + 330) - (h % 70 > 30 ? 360.0f : 0.0f);
  if (hue < 0) hue += 360.0f;
  Rgb body = Hsv(hue, 0.6f, 0.85f);
  Rgb dark{body.r * 0.45f, body.g * 0.45f, body.b * 0.45f};
  Rgb skin = kind == Kind::Hero ? Rgb{0.96f, 0.82f, 0.66f} : Rgb{0.55f, 0.75f, 0.45f};
  Uint32 fill = Argb(body), edge = Argb(dark), face = Argb(skin), metal = Argb({0.85f, 0.87f, 0.9f});
  // Canvas writes to the pixels directly, so it is created after the lock and not used past the
  // unlock.
  SDL_LockSurface(surf);
  Canvas c(surf);
  // Checked before the pose, so a chest looks the same in every pose.
  if (kind == Kind::Chest) {
    Rgb wood{0.62f, 0.4f, 0.2f};
    c.Box(18, 52, 78, 104, Argb(wood), Argb({0.3f, 0.18f, 0.08f}));
    c.Box(18, 44, 78, 62, Argb({0.7f, 0.48f, 0.25f}), Argb({0.3f, 0.18f, 0.08f}));
    c.Box(42, 58, 54, 72, Argb({0.95f, 0.8f, 0.2f}), Argb({0.5f, 0.4f, 0.1f}));
  } else if (pose == Pose::Down) {
    c.Limb(14, 98, 70, 98, 16, fill);
    c.Disc(80, 96, 10, face, edge);
  } else {
    float lean = pose == Pose::Strike ? 6.0f : pose == Pose::Windup ? -4.0f : 0.0f;
    float hx = 48 + lean, hy = 26;
    // legs
    float stride = pose == Pose::RunA ? 10.0f : pose == Pose::RunB ? -10.0f : 4.0f;
    // The feet trade sides between the run poses: x 34 and 62 in RunA, 54 and 42 in RunB.
    c.Limb(44 + lean * 0.5f, 74, 44 - stride, 102, 9, edge);
    c.Limb(52 + lean * 0.5f, 74, 52 + stride, 102, 9, edge);
    // torso
    c.Limb(48 + lean * 0.6f, 40, 48 + lean * 0.3f, 76, 22, fill);
    // arms and weapon
    float ax = 62 + lean, ay = 54;
    if (pose == Pose::Windup) ax = 56, ay = 30;
    if (pose == Pose::Strike) ax = 78, ay = 56;
    if (pose == Pose::Cast) ax = 66, ay = 18;
    c.Limb(48 + lean * 0.6f, 46, ax, ay, 7, fill);
    // Strike points the weapon forward, from (78, 56) to (94, 54); when standing, it rises from
    // (62, 54) to (68, 32).
    c.Limb(ax, ay, ax + (pose == Pose::Strike ? 16.0f : 6.0f), ay - (pose == Pose::Strike ? 2.0f : 22.0f), 4,
           kind == Kind::Hero ? metal : edge);
    c.Limb(46 + lean * 0.6f, 46, 34 + lean, 64, 7, fill);
    // head
    c.Disc(hx, hy, 12, face, edge);
    if (kind != Kind::Hero) {
      c.Limb(hx - 8, hy - 10, hx - 13, hy - 20, 4, edge);
      c.Limb(hx + 8, hy - 10, hx + 13, hy - 20, 4, edge);
    }
    if (pose == Pose::Cast) c.Disc(ax + 6, ay - 24, 6, Argb({1.0f, 0.95f, 0.5f}), Argb({1.0f, 0.7f, 0.2f}));
  }
  SDL_UnlockSurface(surf);
  sprite->surface = std::shared_ptr<SDL_Surface>(surf, [](SDL_Surface* p) { SDL_FreeSurface(p); });
  return sprite;
}
