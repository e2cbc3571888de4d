#pragma once
// Scales the node (local scale).
#include <utility>

#include "ui_toolkit/STweenBase.h"

class STweenScale : public STweenBase<engine::Vector3> {
  ENGINE_COMPONENT(STweenScale)
 public:
  void Restore() override;
  // Exchanges start and end: the next play runs the other way.
  void Swap() { std::swap(start, end); }

 protected:
  void PlayTween() override;
  void UpdateValue(engine::Vector3 value) override;
};
