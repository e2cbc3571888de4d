/*
 * StartSkill takes the enemy list once and moves it into Strike, which works along its front.
 */
#include "battle/SkillSentense.h"

#include "battle/UnitBase.h"
#include "engine/Node.h"

void SkillSentense::StartSkill(UnitHero* owner) {
  SkillBase::StartSkill(owner);
  auto list = EnemyList();
  if (!list.empty() && GetNode()->activeInHierarchy()) StartCoroutine(Strike(std::move(list)));
}

engine::Task SkillSentense::Strike(std::vector<engine::Ref<UnitBase>> list) {
  for (size_t i = 0; i < kTargets && i < list.size(); ++i) {
    UnitBase* t = list[i].Get();
    // A dead target costs no pause, yet it uses up one of the five places.
    if (t == nullptr || t->Dead()) continue;
    RolledHit(t, ObjectPool::PoolObjectType::FX_SkillSentense);
    ShakeCamera();
    co_await engine::WaitForSeconds{kGap};
  }
}
