#pragma once
// A sprite: an image (or a region of an atlas image) by atlas and name. Shared, immutable once
// loaded; components hold it through SpritePtr.
//
// Art read from files may be decoded on first use: such a sprite knows its size (from the file's
// header) and keeps a decoder; the first Pixels() runs it once and keeps the pixels. Whatever
// draws a sprite asks Pixels(), never `surface` directly.
#include <functional>
#include <memory>
#include <string>

#include "engine/Rect.h"
#include "engine/Vector2.h"

struct SDL_Surface;

namespace engine {

struct Sprite {
  std::string atlas;
  std::string name;
  // ARGB8888; empty until first use for a sprite that has a decoder.
  mutable std::shared_ptr<SDL_Surface> surface;
  Rect region;                           // pixels inside the surface
  float pixelsPerUnit = 100.0f;          // world size of the sprite renderer
  bool placeholder = false;              // generated: no image file was found
  // Makes the pixels on first use (then dropped); nullptr when the file no longer decodes.
  mutable std::function<std::shared_ptr<SDL_Surface>()> decode;

  Vector2 NativeSize() const { return {region.width, region.height}; }
  // The pixels, decoded now if they were not yet; nullptr when there are none.
  SDL_Surface* Pixels() const {
    if (!surface && decode) {
      surface = decode();
      decode = nullptr;
    }
    return surface.get();
  }
  bool Decoded() const { return surface != nullptr; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
