#pragma once
// Holds a window of a few seconds open in which every blow of the hero strikes all enemies.
#include "battle/SkillTimedWindow.h"

class SkillShadowAttack : public SkillTimedWindow {
  ENGINE_COMPONENT(SkillShadowAttack)

 public:
  static constexpr float kWindow = 6.0f;

 protected:
  float WindowSeconds() const override { return kWindow; }
};
