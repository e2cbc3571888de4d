#pragma once
// One hit on a random enemy for each hero of the party, 0.05 s apart; every hit is the caster's.
#include "engine/Coroutine.h"
#include "battle/SkillBase.h"

class SkillWillOfKnights : public SkillBase {
  ENGINE_COMPONENT(SkillWillOfKnights)

 public:
  static constexpr float kGap = 0.05f;

  void StartSkill(UnitHero* owner) override;

 private:
  engine::Task Charge(size_t hits);
};
