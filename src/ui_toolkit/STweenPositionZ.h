#pragma once
// Moves the node's local z. On a node with a rect transform it has no effect (the anchored
// position is written back unchanged).
#include "engine/RectTransform.h"
#include "ui_toolkit/STweenBase.h"

class STweenPositionZ : public STweenBase<float> {
  ENGINE_COMPONENT(STweenPositionZ)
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
