/*
 * Counts blows and writes the attack-speed buff on the third. The rate is assigned, not added, so
 * later triggers do not stack; SetHero and Clear put it back to zero.
 */
#include "battle/SkillBerserk.h"

#include "battle/UnitHero.h"
#include "data/records/HeroData.h"

void SkillBerserk::SetHero(UnitHero* owner) {
  SkillBase::SetHero(owner);
  if (UnitHero* h = hero.Get()) h->Buff().buffAtkSpdRate = 0.0f;
}

void SkillBerserk::AddAttackCount() {
  if (++attackCount < kEvery) return;
  attackCount = 0;
  UnitHero* h = hero.Get();
  if (h != nullptr && h->data != nullptr) h->Buff().buffAtkSpdRate = h->data->SkillRate();
}

void SkillBerserk::Clear() {
  SkillBase::Clear();
  attackCount = 0;
  if (UnitHero* h = hero.Get()) h->Buff().buffAtkSpdRate = 0.0f;
}
