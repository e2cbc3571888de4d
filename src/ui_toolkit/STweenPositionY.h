#pragma once
// Moves the node along y: the anchored y of its rect transform, else its local y; the other axes stay.
#include "engine/RectTransform.h"
#include "ui_toolkit/STweenBase.h"

class STweenPositionY : public STweenBase<float> {
  ENGINE_COMPONENT(STweenPositionY)
 public:
  void Restore() override;
  float Value() const { return tweenValue.Value(); }

  void Awake() override;

 protected:
  void PlayTween() override;
  void UpdateValue(float value) override;

 private:
  engine::Ref<engine::RectTransform> rectTransform;
};
