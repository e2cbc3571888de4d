/*
 * Fills in the draw command fields that graphics share; the plain Graphic itself emits nothing.
 */
#include "engine/Graphic.h"
#include "engine/Node.h"

#include <cmath>

namespace engine {

void Graphic::Emit(std::vector<DrawCommand>&, const UiFrame&, float, float) const {}

DrawCommand Graphic::Base(DrawKind kind, const UiFrame& frame, float alpha) const {
  DrawCommand c;
  c.kind = kind;
  c.node = Ref<Node>(GetNode());
  c.rect = frame.toScreen.Bounds(frame.rect);
  c.color = {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
  // The bounds of a rotated rect are too large, so the true side lengths go separately; a = 0, b =
  // 1 gives 90 degrees.
  if (!frame.toScreen.IsAxisAligned()) {
    const Affine2& m = frame.toScreen;
    c.rotation = std::atan2(m.b, m.a) * 57.2957795f;
    c.size = {frame.rect.width * std::hypot(m.a, m.b), frame.rect.height * std::hypot(m.c, m.d)};
  }
  return c;
}

}  // namespace engine
