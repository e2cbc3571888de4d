#pragma once
// Hits on the four nearest enemies, 0.1 s apart, each farther one by one more skill rate.
#include <vector>

#include "engine/Coroutine.h"
#include "battle/SkillBase.h"

class SkillRootAttack : public SkillBase {
  ENGINE_COMPONENT(SkillRootAttack)

 public:
  static constexpr int kTargets = 4;
  static constexpr float kGap = 0.1f;

  void StartSkill(UnitHero* owner) override;
  base::Decimal GetSkillDamage(eCriticalType critType, int id) const;

 private:
  engine::Task Strike(std::vector<engine::Ref<UnitBase>> list);
};
