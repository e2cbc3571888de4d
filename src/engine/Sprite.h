#pragma once
// A sprite: an image (or a region of an atlas image) by atlas and name. Shared, immutable once
// loaded; components hold it through SpritePtr.
#include <memory>
#include <string>

#include "engine/Rect.h"
#include "engine/Vector2.h"

struct SDL_Surface;

namespace engine {

struct Sprite {
  std::string atlas;
  std::string name;
  std::shared_ptr<SDL_Surface> surface;  // ARGB8888
  Rect region;                           // pixels inside the surface
  float pixelsPerUnit = 100.0f;          // world size of the sprite renderer
  bool placeholder = false;              // generated: no image file was found

  Vector2 NativeSize() const { return {region.width, region.height}; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
