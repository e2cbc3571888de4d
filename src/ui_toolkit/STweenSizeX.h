#pragma once
// Sizes the width of the node's rect transform; the height stays.
#include "engine/RectTransform.h"
#include "ui_toolkit/STweenBase.h"

class STweenSizeX : public STweenBase<float> {
  ENGINE_COMPONENT(STweenSizeX)
 public:
  void Restore() override;
  void Awake() override;

 protected:
  void PlayTween() override;
  void UpdateValue(float value) override;

 private:
  engine::Ref<engine::RectTransform> rectTransform;
};
