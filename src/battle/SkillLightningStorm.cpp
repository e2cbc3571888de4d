/*
 * StartSkill launches Storm as a coroutine, which strikes until its count is spent or a strike
 * returns false.
 */
#include "battle/SkillLightningStorm.h"

#include "engine/Node.h"

void SkillLightningStorm::StartSkill(UnitHero* owner) {
  SkillBase::StartSkill(owner);
  if (GetNode()->activeInHierarchy()) StartCoroutine(Storm());
}

engine::Task SkillLightningStorm::Storm() {
  for (int i = 0; i < kHits; ++i) {
    if (!RandomHit(ObjectPool::PoolObjectType::FX_SkillLightningStorm, true)) co_return;
    co_await engine::WaitForSeconds{kGap};
  }
}
