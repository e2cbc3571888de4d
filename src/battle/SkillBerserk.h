#pragma once
// Every third blow of the hero sets the party's attack-speed bonus to the skill rate.
#include "battle/SkillBase.h"

class SkillBerserk : public SkillBase {
  ENGINE_COMPONENT(SkillBerserk)

 public:
  static constexpr int32_t kEvery = 3;

  void SetHero(UnitHero* owner) override;
  void AddAttackCount() override;
  // Counts and bonuses carry over wave starts.
  void Cancel() override {}
  void Clear() override;
};
