#pragma once
// Moves the node: the anchored 3D position of its rect transform, else its local position.
#include "engine/RectTransform.h"
#include "ui_toolkit/STweenBase.h"

class STweenPosition : public STweenBase<engine::Vector3> {
  ENGINE_COMPONENT(STweenPosition)
 public:
  void Restore() override;
  engine::Vector3 Value() const { return tweenValue.Value(); }

  void Awake() override;

 protected:
  void PlayTween() override;
  void UpdateValue(engine::Vector3 value) override;

 private:
  engine::Ref<engine::RectTransform> rectTransform;
};
