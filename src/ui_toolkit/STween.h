#pragma once
// The common base of every tween component and of the tween group, so lists can hold any of them.
#include "engine/Component.h"

class STween : public engine::Component {
 public:
  const char* TypeName() const override { return "STween"; }
  // Starts the animation (with what it starts along).
  virtual void Begin() {}
  // Puts the start value in place (with what it starts along).
  virtual void Restore() {}
};
