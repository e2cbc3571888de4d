#pragma once
// Sizes the height of the node's rect transform; the width stays.
#include "engine/RectTransform.h"
#include "ui_toolkit/STweenBase.h"

class STweenSizeY : public STweenBase<float> {
  ENGINE_COMPONENT(STweenSizeY)
 public:
  void Restore() override;
  void Awake() override;

 protected:
  void PlayTween() override;
  void UpdateValue(float value) override;

 private:
  engine::Ref<engine::RectTransform> rectTransform;
};
