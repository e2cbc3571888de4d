#pragma once
// Scales the node along x; the other axes stay.
#include "ui_toolkit/STweenBase.h"

class STweenScaleX : public STweenBase<float> {
  ENGINE_COMPONENT(STweenScaleX)
 public:
  void Restore() override;

 protected:
  void PlayTween() override;
  void UpdateValue(float value) override;
};
