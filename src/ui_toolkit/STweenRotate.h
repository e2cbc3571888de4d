#pragma once
// Turns the node: local Euler angles in degrees, each angle interpolated on its own. It jumps to
// its start angles when it plays, even without restoreBeforeStart.
#include "ui_toolkit/STweenBase.h"

class STweenRotate : public STweenBase<engine::Vector3> {
  ENGINE_COMPONENT(STweenRotate)
 public:
  void Restore() override;

 protected:
  void PlayTween() override;
  void UpdateValue(engine::Vector3 value) override;
};
