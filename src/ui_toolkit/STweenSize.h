#pragma once
// Sizes the node's rect transform (its size relative to its anchors).
#include "engine/RectTransform.h"
#include "ui_toolkit/STweenBase.h"

class STweenSize : public STweenBase<engine::Vector2> {
  ENGINE_COMPONENT(STweenSize)
 public:
  void Restore() override;
  void Awake() override;

 protected:
  void PlayTween() override;
  void UpdateValue(engine::Vector2 value) override;

 private:
  engine::Ref<engine::RectTransform> rectTransform;
};
