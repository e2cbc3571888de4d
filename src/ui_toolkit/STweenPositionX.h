#pragma once
// Moves the node along x: the anchored x of its rect transform, else its local x; the other axes stay.
// In game time it steps by the smoothed frame time.
#include "engine/RectTransform.h"
#include "ui_toolkit/STweenBase.h"

class STweenPositionX : public STweenBase<float> {
  ENGINE_COMPONENT(STweenPositionX)
 public:
  void Restore() override;
  float Value() const { return tweenValue.Value(); }

  void Awake() override;
  void Update() override;

 protected:
  void PlayTween() override;
  void UpdateValue(float value) override;

 private:
  engine::Ref<engine::RectTransform> rectTransform;
};
