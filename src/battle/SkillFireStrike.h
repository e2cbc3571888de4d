#pragma once
// Four flames, then four rounds a second apart of hits on the three nearest enemies.
#include "engine/Coroutine.h"
#include "battle/SkillBase.h"

class SkillFireStrike : public SkillBase {
  ENGINE_COMPONENT(SkillFireStrike)

 public:
  static constexpr int kFlames = 4;
  static constexpr float kFlameGap = 0.1f;
  static constexpr int kRounds = 4;
  static constexpr size_t kTargets = 3;
  static constexpr float kRoundGap = 1.0f;

  void StartSkill(UnitHero* owner) override;

 private:
  engine::Task Burn();
};
