/*
 * StartSkill and SkillExtra each look up the nearest enemy anew, so the two blows may fall on
 * different targets.
 */
#include "battle/SkillSoulDrain.h"

#include "battle/UnitBase.h"
#include "battle/UnitHero.h"

void SkillSoulDrain::StartSkill(UnitHero* owner) {
  SkillBase::StartSkill(owner);
  UnitBase* n = NearestEnemy();
  if (n == nullptr) return;
  RolledHit(n, ObjectPool::PoolObjectType::FX_SkillSoulDrain);
  ShakeCamera();
}

void SkillSoulDrain::SkillExtra(int id) {
  (void)id;
  UnitBase* n = NearestEnemy();
  UnitHero* h = hero.Get();
  if (n == nullptr || h == nullptr) return;
  // One roll sets both the damage and the critical type of the hit.
  eCriticalType k = h->CanCritical();
  Hit(n, GetHeroSkillDamage(k) * base::Decimal(kFinalMultiple), k, ObjectPool::PoolObjectType::FX_SkillSoulDrainFinal);
  ShakeCamera();
}
