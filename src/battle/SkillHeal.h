#pragma once
// Heals the party's shared health by its maximum times the skill rate.
#include "battle/SkillBase.h"

class SkillHeal : public SkillBase {
  ENGINE_COMPONENT(SkillHeal)

 public:
  void StartSkill(UnitHero* owner) override;
};
