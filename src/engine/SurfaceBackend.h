#pragma once
// The software rasteriser: draws a frame's draw list onto an SDL software surface (ARGB8888)
// with no display, and writes it as a PNG. The window host shows the same surface.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/RenderBackend.h"

struct SDL_Surface;

namespace engine {

class SurfaceBackend : public RenderBackend {
 public:
  SurfaceBackend();
  ~SurfaceBackend() override;
  SurfaceBackend(const SurfaceBackend&) = delete;
  SurfaceBackend& operator=(const SurfaceBackend&) = delete;

  void Render(const std::vector<DrawCommand>& commands, int width, int height,
              Color clear) override;
  SDL_Surface* Surface() const { return target_; }
  // Writes the last frame; the folders on the way are made. False (logged) on failure.
  bool SavePng(const std::string& path) const;
  // 0xAARRGGBB of a pixel of the last frame (0 outside).
  uint32_t PixelAt(int x, int y) const;

 private:
  void FillRect(const DrawCommand& c);
  void DrawSprite(const DrawCommand& c);
  void DrawRadial(SDL_Surface* src, const DrawCommand& c);
  void DrawText(const DrawCommand& c);
  // Draws the text's pieces (shadow and outline first) with the box's top-left at (x, y) of `dst`.
  void DrawTextPieces(SDL_Surface* dst, const DrawCommand& c, float x, float y, float alpha);
  SDL_Surface* Glyphs(const TextPiece& p);
  SDL_Surface* Outlined(const TextPiece& p, Color outline, int width);
  // Turned or additive quads: every target pixel under the quad samples `src` (or the flat colour
  // without one) inside region `s`.
  void DrawQuad(SDL_Surface* src, const Rect& s, const DrawCommand& c);
  SDL_Surface* Variant(const Sprite& sprite, bool flipped, bool white);

  SDL_Surface* target_ = nullptr;
  std::unordered_map<std::string, SDL_Surface*> glyphs_;
  std::unordered_map<std::string, SDL_Surface*> variants_;
};

}  // namespace engine
