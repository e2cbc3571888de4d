#pragma once
// One hit with the hero's critical roll on the nearest enemy.
#include "battle/SkillBase.h"

class SkillSlash : public SkillBase {
  ENGINE_COMPONENT(SkillSlash)

 public:
  void StartSkill(UnitHero* owner) override;
};
