#pragma once
// A hit of ten times the hero's attack on every enemy; on the extra event ten hits on random
// enemies, 0.05 s apart.
#include "engine/Coroutine.h"
#include "battle/SkillBase.h"

class SkillFrozenBomb : public SkillBase {
  ENGINE_COMPONENT(SkillFrozenBomb)

 public:
  static constexpr float kFirstRate = 10.0f;
  static constexpr int kFinalHits = 10;
  static constexpr float kGap = 0.05f;

  void StartSkill(UnitHero* owner) override;
  void SkillExtra(int id) override;

 private:
  engine::Task ProcessSkillFinalAttack();
};
