#pragma once
// Raises the party's attack speed by the skill rate for four seconds of game time.
#include "battle/SkillBase.h"

class SkillBattleCry : public SkillBase {
  ENGINE_COMPONENT(SkillBattleCry)

 public:
  static constexpr float kBuffTime = 4.0f;

  void Init() override;
  void StartSkill(UnitHero* owner) override;
};
