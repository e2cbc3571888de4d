/*
 * Starts a coroutine that plays flames at the nearest enemy and then hits up to three listed
 * enemies in rounds. The list is taken once at the start, so enemies appearing later are not hit.
 */
#include "battle/SkillFireStrike.h"

#include "base/Random.h"
#include "battle/UnitBase.h"
#include "engine/Node.h"

void SkillFireStrike::StartSkill(UnitHero* owner) {
  SkillBase::StartSkill(owner);
  if (GetNode()->activeInHierarchy()) StartCoroutine(Burn());
}

engine::Task SkillFireStrike::Burn() {
  auto list = EnemyList();
  if (list.empty()) co_return;
  engine::Ref<UnitBase> first = list[0];
  for (int i = 0; i < kFlames; ++i) {
    // A missing enemy skips only the flame; the waits still run, so the hits begin after about 0.4
    // s either way.
    if (UnitBase* t = first.Get()) {
      // Where the flame stands is cosmetic.
      engine::Vector3 at = t->GetNode()->GetPosition() +
                           engine::Vector3{base::Random::Cosmetic().Range(0.0f, 0.5f), 0.2f, 0.0f};
      PlayEffect(ObjectPool::PoolObjectType::FX_SkillFireStrike, at);
    }
    co_await engine::WaitForSeconds{kFlameGap};
  }
  ShakeCamera();
  // The damage is worked out anew each round, so a change in the hero's attack counts from the
  // next round on.
  for (int round = 0; round < kRounds; ++round) {
    // A round's hits land together: only their critical rolls differ.
    const base::Decimal plain = SkillDamageBeforeCritical();
    for (size_t i = 0; i < kTargets && i < list.size(); ++i) {
      UnitBase* t = list[i].Get();
      if (t == nullptr || t->Dead()) continue;
      RolledHit(t, plain, ObjectPool::PoolObjectType::NONE);
    }
    co_await engine::WaitForSeconds{kRoundGap};
  }
}
