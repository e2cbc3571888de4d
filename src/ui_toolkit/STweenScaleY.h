#pragma once
// Scales the node along y; the other axes stay.
#include "ui_toolkit/STweenBase.h"

class STweenScaleY : public STweenBase<float> {
  ENGINE_COMPONENT(STweenScaleY)
 public:
  void Restore() override;

 protected:
  void PlayTween() override;
  void UpdateValue(float value) override;
};
