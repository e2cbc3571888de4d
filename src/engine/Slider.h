#pragma once
// Slider: a value between minValue and maxValue, shown by a fill rect (anchored from the left
// to the value) and a handle; a press or a drag on it sets the value from the pointer.
#include "base/Event.h"
#include "engine/RectTransform.h"
#include "engine/Selectable.h"

namespace engine {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
  ENGINE_COMPONENT(Slider)
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  base::Event<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData&) override {}
  void OnEnable() override;
  void RemapRefs(const CloneMap& map) override {
    Selectable::RemapRefs(map);
    map.Remap(fillRect);
    map.Remap(handleRect);
  }

 private:
  float Clamp(float v) const;
  void Show();
  void FromPointer(Vector2 screen);
  float value_ = 0.0f;
};

}  // namespace engine
