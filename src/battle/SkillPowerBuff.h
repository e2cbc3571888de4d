#pragma once
// Raises the party's attack by the skill rate for four seconds of game time.
#include "battle/SkillBase.h"

class SkillPowerBuff : public SkillBase {
  ENGINE_COMPONENT(SkillPowerBuff)

 public:
  static constexpr float kBuffTime = 4.0f;

  void Init() override;
  void StartSkill(UnitHero* owner) override;
};
