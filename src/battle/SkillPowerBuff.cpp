/*
 * Init and StartSkill set the length of the buff, and StartSkill switches it on and writes the
 * rate.
 */
#include "battle/SkillPowerBuff.h"

#include "battle/UnitHero.h"
#include "data/records/HeroData.h"
#include "engine/Node.h"

void SkillPowerBuff::Init() {
  SkillBase::Init();
  maxTime = kBuffTime;
}

void SkillPowerBuff::StartSkill(UnitHero* owner) {
  SkillBase::StartSkill(owner);
  UnitHero* h = hero.Get();
  if (h == nullptr || h->data == nullptr) return;
  maxTime = kBuffTime;
  isOn = true;
  // Assigned, not added: a second cast does not stack the bonus.
  h->Buff().buffAtkRate = h->data->SkillRate();
  if (engine::Node* anchor = h->EffectCenterAnchor()) PlayEffect(ObjectPool::PoolObjectType::FX_SkillPowerBuff, anchor->GetPosition());
}
