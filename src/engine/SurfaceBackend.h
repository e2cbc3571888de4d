#pragma once
// The software rasteriser: draws a frame's draw list onto an SDL software surface (ARGB8888)
// with no display, and writes it as a PNG. The window host shows the same surface, drawn by
// RenderChanges: only the parts of the target where the list differs from the last one drawn.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/RenderBackend.h"

struct SDL_Surface;
struct SDL_Rect;

namespace engine {

class SurfaceBackend : public RenderBackend {
 public:
  SurfaceBackend();
  ~SurfaceBackend() override;
  SurfaceBackend(const SurfaceBackend&) = delete;
  SurfaceBackend& operator=(const SurfaceBackend&) = delete;

  void Render(const std::vector<DrawCommand>& commands, int width, int height,
              Color clear) override;
  // Draws the frame by redrawing only where it differs from the last frame drawn here (all of it
  // after a Render, a size or clear colour change, or when most of it changed). The pixels are
  // those Render would give. Returns the rectangles redrawn (valid until the next call); empty
  // when nothing changed.
  struct Region {
    int x = 0, y = 0, w = 0, h = 0;
  };
  const std::vector<Region>& RenderChanges(const std::vector<DrawCommand>& commands, int width, int height,
                                           Color clear);
  // The same, keeping the list itself for the next frame's comparison (no copy).
  const std::vector<Region>& RenderChanges(std::vector<DrawCommand>&& commands, int width, int height,
                                           Color clear);
  // The two commands draw the same pixels.
  static bool SameDraw(const DrawCommand& a, const DrawCommand& b);
  // The target pixels a command can touch (a bound), inside its clip; an empty region when none.
  static Region Bounds(const DrawCommand& c);
  SDL_Surface* Surface() const { return target_; }
  // Writes the last frame; the folders on the way are made. False (logged) on failure.
  bool SavePng(const std::string& path) const;
  // 0xAARRGGBB of a pixel of the last frame (0 outside).
  uint32_t PixelAt(int x, int y) const;

 private:
  bool Prepare(int width, int height);
  // Draws `commands` from index `first` on inside `region` of the target, on the clear colour.
  void DrawRegion(const std::vector<DrawCommand>& commands, const std::vector<Region>* bounds,
                  const Region& region, int first, Color clear);
  void FillRect(const DrawCommand& c);
  void DrawSprite(const DrawCommand& c);
  // Where an image's pixels are not transparent: per row, the columns [lo, hi) outside which
  // alpha is 0 (lo == hi: none), and which regions asked about are wholly opaque. Kept per
  // source image while that very image lives.
  struct Shape {
    std::weak_ptr<SDL_Surface> source;
    std::vector<uint16_t> lo, hi;
    std::vector<std::pair<uint64_t, bool>> opaque;
  };
  const Shape* ShapeOf(const Sprite& sprite);
  // The command covers every pixel of its box with opaque pixels whatever lies under it.
  bool Opaque(const DrawCommand& c);
  void DrawRadial(SDL_Surface* src, const DrawCommand& c);
  // `s` of `src` scaled onto `d` of the target, tinted and blended (or added).
  // `shape` (may be null) is the source's, mirrored when `mirrored`.
  void Stretch(SDL_Surface* src, SDL_Rect s, const SDL_Rect& d, uint32_t cr, uint32_t cg, uint32_t cb,
               uint32_t ca, bool add, const Shape* shape, bool mirrored);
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
  // What RenderChanges drew last, and the bounds of each of its commands.
  std::vector<DrawCommand> last_;
  std::vector<Region> lastBounds_;
  std::vector<int> lastCover_;  // per tile: the last opaque box over all of it (-1: none)
  Color lastClear_;
  bool lastValid_ = false;
  std::unordered_map<std::string, SDL_Surface*> glyphs_;
  struct VariantEntry {
    std::weak_ptr<SDL_Surface> source;
    SDL_Surface* pixels = nullptr;
  };
  std::unordered_map<std::string, VariantEntry> variants_;
  std::unordered_map<const SDL_Surface*, Shape> shapes_;
  // Scratch of RenderChanges and Stretch, kept so that a frame allocates nothing.
  std::vector<Region> bounds_;
  std::vector<int> cover_;
  std::vector<uint8_t> dirty_;
  std::vector<Region> regions_;
  std::vector<int> firsts_;
  std::vector<size_t> above_, here_;
  std::vector<int> columns_;
  std::string glyphKey_, outlineKey_, variantKey_;
};

}  // namespace engine
