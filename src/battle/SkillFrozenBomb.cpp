/*
 * Hits the listed enemies together in StartSkill; SkillExtra, whatever its id, then starts a
 * coroutine of random hits spaced by kGap.
 */
#include "battle/SkillFrozenBomb.h"

#include "battle/UnitHero.h"
#include "engine/Node.h"

void SkillFrozenBomb::StartSkill(UnitHero* owner) {
  SkillBase::StartSkill(owner);
  auto list = EnemyList();
  if (list.empty()) return;
  // One blast on every enemy: only the critical roll differs from hit to hit.
  const base::Decimal plain = SkillDamageBeforeCritical(kFirstRate);
  for (const auto& ref : list) {
    UnitHero* h = hero.Get();
    if (h == nullptr) return;
    eCriticalType k = h->CanCritical();
    Hit(ref.Get(), WithCritical(plain, k), k, ObjectPool::PoolObjectType::FX_SkillFrozenAttack);
    ShakeCamera();
  }
}

void SkillFrozenBomb::SkillExtra(int id) {
  (void)id;
  if (GetNode()->activeInHierarchy()) StartCoroutine(ProcessSkillFinalAttack());
}

engine::Task SkillFrozenBomb::ProcessSkillFinalAttack() {
  for (int i = 0; i < kFinalHits; ++i) {
    // Each call takes a fresh list, so the same enemy can be picked again, and the series ends
    // early once there is none left to hit.
    if (!RandomHit(ObjectPool::PoolObjectType::FX_SkillFrozenBomb, false)) co_return;
    co_await engine::WaitForSeconds{kGap};
  }
}
