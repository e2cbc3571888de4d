#pragma once
// Holds a window of a few seconds open in which the hero's blows deal skill damage.
#include "battle/SkillTimedWindow.h"

class SkillWindElemental : public SkillTimedWindow {
  ENGINE_COMPONENT(SkillWindElemental)

 public:
  static constexpr float kWindow = 5.0f;

 protected:
  float WindowSeconds() const override { return kWindow; }
};
