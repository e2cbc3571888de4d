/*
 * StartSkill takes the enemy list once and hands it to Strike, which rolls a critical for each
 * target it hits.
 */
#include "battle/SkillRootAttack.h"

#include "battle/UnitBase.h"
#include "battle/UnitHero.h"
#include "engine/Node.h"

void SkillRootAttack::StartSkill(UnitHero* owner) {
  SkillBase::StartSkill(owner);
  auto list = EnemyList();
  if (!list.empty() && GetNode()->activeInHierarchy()) StartCoroutine(Strike(std::move(list)));
}

engine::Task SkillRootAttack::Strike(std::vector<engine::Ref<UnitBase>> list) {
  for (size_t i = 0; i < kTargets && i < list.size(); ++i) {
    UnitBase* t = list[i].Get();
    UnitHero* h = hero.Get();
    // A missing or dead target costs no pause but still uses up one of the four places.
    if (t == nullptr || t->Dead() || h == nullptr) continue;
    eCriticalType k = h->CanCritical();
    Hit(t, GetSkillDamage(k, static_cast<int>(i)), k, ObjectPool::PoolObjectType::FX_SkillRootAttack);
    ShakeCamera();
    co_await engine::WaitForSeconds{kGap};
  }
}

base::Decimal SkillRootAttack::GetSkillDamage(eCriticalType critType, int id) const {
  // The place in the list is the growth step: 0 for the first target, 3 for the fourth.
  return SkillBase::GrowingDamage(critType, static_cast<float>(id));
}
