#pragma once
// One hit on every enemy, in a random order, 0.1 s apart.
#include "engine/Coroutine.h"
#include "battle/SkillBase.h"

class SkillMeteo : public SkillBase {
  ENGINE_COMPONENT(SkillMeteo)

 public:
  static constexpr float kGap = 0.1f;

  void StartSkill(UnitHero* owner) override;
  // Stops the meteors; the timer fields stay.
  void Cancel() override { StopAllCoroutines(); }

 private:
  engine::Task Fall();
};
