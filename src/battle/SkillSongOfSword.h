#pragma once
// Every seventh blow of the hero adds the skill rate to the party's attack bonus.
#include "battle/SkillBase.h"

class SkillSongOfSword : public SkillBase {
  ENGINE_COMPONENT(SkillSongOfSword)

 public:
  static constexpr int32_t kEvery = 7;

  void SetHero(UnitHero* owner) override;
  void AddAttackCount() override;
  // Counts and bonuses carry over wave starts.
  void Cancel() override {}
  void Clear() override;
};
