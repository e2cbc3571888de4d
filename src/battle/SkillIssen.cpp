#include "battle/SkillIssen.h"

#include "battle/UnitBase.h"
#include "engine/Node.h"

void SkillIssen::StartSkill(UnitHero* owner) {
  SkillBase::StartSkill(owner);
  auto list = EnemyList();
  if (!list.empty() && GetNode()->activeInHierarchy()) StartCoroutine(Strike(std::move(list)));
}

engine::Task SkillIssen::Strike(std::vector<engine::Ref<UnitBase>> list) {
  for (size_t i = 0; i < kTargets && i < list.size(); ++i) {
    // A target that died meanwhile ignores its hit; the shake and the pause still come.
    Hit(list[i].Get(), GetHeroSkillDamage(eCriticalType::Crit), eCriticalType::Crit, ObjectPool::PoolObjectType::FX_SkillIssen);
    ShakeCamera();
    co_await engine::WaitForSeconds{kGap};
  }
}
