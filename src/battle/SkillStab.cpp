/*
 * Builds a hit without damage of its own, only to carry the bleeding to the first enemy in the
 * list.
 */
#include "battle/SkillStab.h"

#include "battle/DamageData.h"
#include "battle/UnitBase.h"
#include "battle/UnitHero.h"
#include "data/Util.h"
#include "data/records/HeroData.h"

void SkillStab::StartSkill(UnitHero* owner) {
  SkillBase::StartSkill(owner);
  auto list = EnemyList();
  UnitHero* h = hero.Get();
  if (list.empty() || h == nullptr || h->data == nullptr) return;
  DamageData hit;
  // In UnitBase::Damage a zero hit takes no health but still sets the status on a living target.
  hit.damage = base::Decimal::Zero();
  hit.criticalType = eCriticalType::None;
  hit.effect = ObjectPool::PoolObjectType::FX_SkillStab;
  hit.statusEffect.type = eStatusEffectType::BLEEDING;
  hit.statusEffect.time = kBleedTime;
  hit.statusEffect.addRate = Util::ToDecimal(h->data->SkillRate());
  hit.statusEffect.effect = ObjectPool::PoolObjectType::FX_Bleeding;
  if (UnitBase* t = list[0].Get()) t->Damage(hit);
}
