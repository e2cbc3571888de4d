#pragma once
// Every sixth blow of the hero adds a curse hit on the nearest enemy, each curse stronger by the
// skill rate.
#include "battle/SkillBase.h"

class SkillCurseOf13 : public SkillBase {
  ENGINE_COMPONENT(SkillCurseOf13)

 public:
  static constexpr int32_t kEvery = 6;

  int32_t skillCount = 0;

  void SetHero(UnitHero* owner) override;
  void AddAttackCount() override;
  // Counts and bonuses carry over wave starts.
  void Cancel() override {}
  void Clear() override;
  base::Decimal GetSkillDamage(eCriticalType critType) const;
};
