#pragma once
// Image: a sprite (or, without one, a flat colour) stretched over the rect; optionally filled
// to fillAmount (0..1) horizontally, vertically or radially (gauges, cool-down veils).
#include "engine/Graphic.h"
#include "engine/Sprite.h"

namespace engine {

class Image : public Graphic {
  ENGINE_COMPONENT(Image)
 public:
  enum class Type { Simple, Filled };

  SpritePtr sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 top, 1 right, 2 bottom,
  // 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;

  void SetFillAmount(float amount);
  // The rect takes the sprite's pixel size.
  void SetNativeSize();

  void Emit(std::vector<DrawCommand>& out, const UiFrame& frame, float alpha,
            float scale) const override;
  bool HasPreferredSize() const override { return sprite != nullptr; }
  Vector2 PreferredSize(float width) const override;
  void AppendLayoutInputs(std::vector<float>& values, std::vector<const std::string*>& strings) const override;
};

}  // namespace engine
