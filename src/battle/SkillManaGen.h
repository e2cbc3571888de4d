#pragma once
// Refills the party's shared mana by its maximum times the skill rate, truncated.
#include "battle/SkillBase.h"

class SkillManaGen : public SkillBase {
  ENGINE_COMPONENT(SkillManaGen)

 public:
  void StartSkill(UnitHero* owner) override;
};
