#pragma once
// Hits with the hero's critical roll on the five nearest enemies, 0.1 s apart.
#include <vector>

#include "engine/Coroutine.h"
#include "battle/SkillBase.h"

class SkillSentense : public SkillBase {
  ENGINE_COMPONENT(SkillSentense)

 public:
  static constexpr int kTargets = 5;
  static constexpr float kGap = 0.1f;

  void StartSkill(UnitHero* owner) override;

 private:
  engine::Task Strike(std::vector<engine::Ref<UnitBase>> list);
};
