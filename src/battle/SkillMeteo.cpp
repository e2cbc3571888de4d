/*
 * StartSkill only launches Fall, which shuffles its own list of enemies and strikes down it.
 */
#include "battle/SkillMeteo.h"

#include "battle/UnitBase.h"
#include "data/ListUtil.h"
#include "engine/Node.h"

void SkillMeteo::StartSkill(UnitHero* owner) {
  SkillBase::StartSkill(owner);
  if (GetNode()->activeInHierarchy()) StartCoroutine(Fall());
}

engine::Task SkillMeteo::Fall() {
  // Taken once, so an enemy that appears during the fall is not hit.
  auto list = EnemyList();
  if (list.empty()) co_return;
  ListUtil::Shuffle(list);
  for (const auto& ref : list) {
    RolledHit(ref.Get(), ObjectPool::PoolObjectType::FX_SkillMeteo);
    ShakeCamera();
    co_await engine::WaitForSeconds{kGap};
  }
}
