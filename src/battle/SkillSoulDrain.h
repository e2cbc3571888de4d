#pragma once
// A hit on the nearest enemy, and a tenfold one on the animation's extra event.
#include "battle/SkillBase.h"

class SkillSoulDrain : public SkillBase {
  ENGINE_COMPONENT(SkillSoulDrain)

 public:
  static constexpr int32_t kFinalMultiple = 10;

  void StartSkill(UnitHero* owner) override;
  void SkillExtra(int id) override;
};
