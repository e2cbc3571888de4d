/*
 * Counts blows and on the sixth hits the first listed enemy, with damage that grows by the number
 * of curses already dealt.
 */
#include "battle/SkillCurseOf13.h"

#include "battle/UnitHero.h"

void SkillCurseOf13::SetHero(UnitHero* owner) {
  SkillBase::SetHero(owner);
  skillCount = 0;
  if (UnitHero* h = hero.Get()) h->Buff().buffAtkRate = 0.0f;
}

void SkillCurseOf13::AddAttackCount() {
  if (++attackCount < kEvery) return;
  attackCount = 0;
  auto list = EnemyList();
  UnitHero* h = hero.Get();
  if (list.empty() || h == nullptr) return;
  eCriticalType k = h->CanCritical();
  Hit(list[0].Get(), GetSkillDamage(k), k, ObjectPool::PoolObjectType::FX_SkillCurseOf13);
  // Raised after the hit, so the first curse has no growth: at rate 0.5 the curses deal 1, 1.5 and
  // 2 times the base.
  ++skillCount;
}

base::Decimal SkillCurseOf13::GetSkillDamage(eCriticalType critType) const {
  return GrowingDamage(critType, static_cast<float>(skillCount));
}

void SkillCurseOf13::Clear() {
  SkillBase::Clear();
  attackCount = 0;
  skillCount = 0;
  if (UnitHero* h = hero.Get()) h->Buff().buffAtkRate = 0.0f;
}
