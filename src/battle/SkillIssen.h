#pragma once
// One critical hit on each of the three nearest enemies, 0.1 s apart.
#include <vector>

#include "engine/Coroutine.h"
#include "battle/SkillBase.h"

class SkillIssen : public SkillBase {
  ENGINE_COMPONENT(SkillIssen)

 public:
  static constexpr int kTargets = 3;
  static constexpr float kGap = 0.1f;

  void StartSkill(UnitHero* owner) override;

 private:
  engine::Task Strike(std::vector<engine::Ref<UnitBase>> list);
};
