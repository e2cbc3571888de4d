/*
 * Turns the sprite, colours and fill settings into one draw command, and offers the sprite's size
 * to layout.
 */
#include "engine/Image.h"
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::SetFillAmount(float amount) {
  // NaN needs its own test, since clamp would pass it through.
  fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt || !sprite) return;
  Vector2 s = sprite->NativeSize();
  // With the anchors joined, sizeDelta alone sets the size.
  rt->anchorMax = rt->anchorMin;
  rt->sizeDelta = s;
}

void Image::Emit(std::vector<DrawCommand>& out, const UiFrame& frame, float alpha, float) const {
  DrawCommand c = Base(sprite ? DrawKind::Sprite : DrawKind::Rect, frame, alpha);
  c.sprite = sprite;
  if (type == Type::Filled) {
    c.fill = fillMethod;
    // Repeats the clamp because fillAmount is public and can be set without SetFillAmount.
    c.fillAmount = std::isnan(fillAmount) ? 0.0f : std::clamp(fillAmount, 0.0f, 1.0f);
    c.fillOrigin = fillOrigin;
    c.fillClockwise = fillClockwise;
    // An empty gauge adds no command at all.
    if (c.fill != FillMethod::None && c.fillAmount <= 0.0f) return;
  }
  out.push_back(std::move(c));
}

Vector2 Image::PreferredSize(float) const { return sprite ? sprite->NativeSize() : Vector2{}; }

void Image::AppendLayoutInputs(std::vector<float>& values, std::vector<const std::string*>&) const {
  Vector2 size = PreferredSize(0.0f);
  values.insert(values.end(), {sprite ? 1.0f : 0.0f, size.x, size.y});
}

}  // namespace engine
