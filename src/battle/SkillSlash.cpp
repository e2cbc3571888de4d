/*
 * Strikes once inside StartSkill, without a coroutine, then shakes the camera.
 */
#include "battle/SkillSlash.h"

#include "battle/UnitBase.h"

void SkillSlash::StartSkill(UnitHero* owner) {
  SkillBase::StartSkill(owner);
  auto list = EnemyList();
  if (list.empty()) return;
  RolledHit(list[0].Get(), ObjectPool::PoolObjectType::FX_SkillSlash);
  ShakeCamera();
}
