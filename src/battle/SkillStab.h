#pragma once
// A bleeding on the nearest enemy: for four seconds each hit it takes deals more.
#include "battle/SkillBase.h"

class SkillStab : public SkillBase {
  ENGINE_COMPONENT(SkillStab)

 public:
  static constexpr float kBleedTime = 4.0f;

  void StartSkill(UnitHero* owner) override;
};
