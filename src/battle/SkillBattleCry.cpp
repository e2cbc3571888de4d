/*
 * Sets the hero's attack-speed buff and shows an effect. Setting isOn starts the base clock, which
 * calls Clear and so resets the buff data once maxTime has passed.
 */
#include "battle/SkillBattleCry.h"

#include "battle/UnitHero.h"
#include "data/records/HeroData.h"
#include "engine/Node.h"

void SkillBattleCry::Init() {
  SkillBase::Init();
  maxTime = kBuffTime;
}

void SkillBattleCry::StartSkill(UnitHero* owner) {
  SkillBase::StartSkill(owner);
  UnitHero* h = hero.Get();
  if (h == nullptr || h->data == nullptr) return;
  maxTime = kBuffTime;
  isOn = true;
  h->Buff().buffAtkSpdRate = h->data->SkillRate();
  if (engine::Node* anchor = h->EffectCenterAnchor()) PlayEffect(ObjectPool::PoolObjectType::FX_SkillBattleCry, anchor->GetPosition());
}
