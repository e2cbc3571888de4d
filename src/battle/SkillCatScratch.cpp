/*
 * Remembers the first listed enemy and strikes it from a coroutine, which looks the target up
 * again before each scratch and ends once it is gone. Clear stops the coroutine and drops the
 * target.
 */
#include "battle/SkillCatScratch.h"

#include "battle/UnitBase.h"
#include "engine/Node.h"

void SkillCatScratch::StartSkill(UnitHero* owner) {
  SkillBase::StartSkill(owner);
  target.Reset();
  auto list = EnemyList();
  if (list.empty()) return;
  target = list[0];
  if (GetNode()->activeInHierarchy()) StartCoroutine(Scratch());
}

engine::Task SkillCatScratch::Scratch() {
  for (int i = 0; i < kScratches; ++i) {
    UnitBase* t = target.Get();
    if (t == nullptr) co_return;
    // Only the first scratch asks for the effect to be shown.
    Hit(t, GetHeroSkillDamage(eCriticalType::Crit), eCriticalType::Crit, ObjectPool::PoolObjectType::FX_SkillCatScratch, i == 0);
    ShakeCamera();
    co_await engine::WaitForSeconds{kGap};
  }
}

void SkillCatScratch::Clear() {
  SkillBase::Clear();
  target.Reset();
}

void SkillCatScratch::RemapRefs(const engine::CloneMap& map) {
  SkillBase::RemapRefs(map);
  map.Remap(target);
}
