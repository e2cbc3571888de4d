#pragma once
// Executes the nearest enemy when its health has fallen below the skill rate (never a boss),
// else strikes it with the whole party's attack; the hero leaps to it and back on the extra events.
#include "engine/Vector3.h"
#include "battle/SkillBase.h"

class SkillAssassinate : public SkillBase {
  ENGINE_COMPONENT(SkillAssassinate)

 public:
  engine::Vector3 position;

  void StartSkill(UnitHero* owner) override;
  void SkillExtra(int id) override;
  void Clear() override;
};
