/*
 * Answers for a sprite's material values and world size, sending the flash name to its own field
 * so both ways of setting it agree.
 */
#include "engine/SpriteRenderer.h"
#include "engine/Node.h"

#include <algorithm>

namespace engine {

void SpriteRenderer::SetMaterialFloat(std::string_view name, float value) {
  if (name == kAddColorFade) {
    addColorFade = std::clamp(value, 0.0f, 1.0f);
    return;
  }
  floats_[std::string(name)] = value;
}

float SpriteRenderer::GetMaterialFloat(std::string_view name) const {
  if (name == kAddColorFade) return addColorFade;
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

Vector2 SpriteRenderer::WorldSize() const {
  if (size.x > 0.0f || size.y > 0.0f) return size;
  if (!sprite) return {1.0f, 1.0f};
  // A 200 pixel sprite at 100 per unit is 2 units wide; the fallback avoids dividing by zero.
  float ppu = sprite->pixelsPerUnit > 0.0f ? sprite->pixelsPerUnit : 100.0f;
  return sprite->NativeSize() / ppu;
}

}  // namespace engine
