/*
 * Keeps one number within its limits and draws it by moving anchors: pointer handlers turn a
 * screen point into a fraction, SetValue clamps and stores the result, then Show updates the fill
 * and handle before listeners run.
 */
#include "engine/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"

namespace engine {

float Slider::Clamp(float v) const {
  // The limits may be given in either order, but std::clamp needs the lower one first.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
  // Equal limits would divide by zero below.
  if (maxValue == minValue) return 0.0f;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValue(float v) {
  v = Clamp(v);
  if (v == value_) {
    // The limits are public fields, so the fraction can change while the value does not.
    Show();
    return;
  }
  value_ = v;
  Show();
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clamp(v);
  Show();
}

void Slider::Show() {
  float t = normalizedValue();
  if (RectTransform* f = fillRect.Get()) {
    f->anchorMin.x = 0.0f;
    f->anchorMax.x = t;
  }
  if (RectTransform* h = handleRect.Get()) h->anchorMin.x = h->anchorMax.x = t;
}

void Slider::FromPointer(Vector2 screen) {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return;
  UiFrame f = rt->Frame();
  if (!f.valid || f.rect.width <= 0.0f) return;
  Vector2 local = f.toScreen.Inverse().Apply(screen);
  SetNormalizedValue(std::clamp((local.x - f.rect.x) / f.rect.width, 0.0f, 1.0f));
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) FromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) FromPointer(e.position);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  Show();
}

}  // namespace engine
