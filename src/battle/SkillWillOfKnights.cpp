/*
 * StartSkill fixes the number of hits from the party's size at the cast; Charge deals them until
 * RandomHit returns false.
 */
#include "battle/SkillWillOfKnights.h"

#include "engine/Node.h"

void SkillWillOfKnights::StartSkill(UnitHero* owner) {
  SkillBase::StartSkill(owner);
  if (GetNode()->activeInHierarchy()) StartCoroutine(Charge(PartyHeroes().size()));
}

engine::Task SkillWillOfKnights::Charge(size_t hits) {
  for (size_t i = 0; i < hits; ++i) {
    if (!RandomHit(ObjectPool::PoolObjectType::FX_SkillWillOfKnights, true)) co_return;
    co_await engine::WaitForSeconds{kGap};
  }
}
