/*
 * AddAttackCount counts blows and raises the hero's buff rate, while SetHero and Clear return that
 * rate to zero.
 */
#include "battle/SkillSongOfSword.h"

#include "battle/UnitHero.h"
#include "data/records/HeroData.h"

void SkillSongOfSword::SetHero(UnitHero* owner) {
  SkillBase::SetHero(owner);
  if (UnitHero* h = hero.Get()) h->Buff().buffAtkRate = 0.0f;
}

void SkillSongOfSword::AddAttackCount() {
  if (++attackCount < kEvery) return;
  attackCount = 0;
  UnitHero* h = hero.Get();
  // Bonuses add up: at a rate of 0.1, 21 blows give 0.3.
  if (h != nullptr && h->data != nullptr) h->Buff().buffAtkRate += h->data->SkillRate();
}

void SkillSongOfSword::Clear() {
  SkillBase::Clear();
  attackCount = 0;
  if (UnitHero* h = hero.Get()) h->Buff().buffAtkRate = 0.0f;
}
