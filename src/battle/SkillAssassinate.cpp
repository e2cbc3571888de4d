/*
 * Deals the first listed enemy one non-critical hit, worth either all its remaining health or the
 * battle's skill attack. The hero's leap is driven separately through SkillExtra, which stores the
 * hero's position before moving it.
 */
#include "battle/SkillAssassinate.h"

#include "battle/BattleController.h"
#include "battle/InGameManager.h"
#include "battle/UnitBoss.h"
#include "battle/UnitHero.h"
#include "data/records/HeroData.h"
#include "engine/Node.h"

void SkillAssassinate::StartSkill(UnitHero* owner) {
  SkillBase::StartSkill(owner);
  auto list = EnemyList();
  UnitHero* h = hero.Get();
  UnitBase* t = list.empty() ? nullptr : list[0].Get();
  if (t == nullptr || h == nullptr || h->data == nullptr) return;
  // The comparison is strict: at a skill rate of 0.25, an enemy with 0.2 of its health left is
  // executed, while one at exactly 0.25 takes the ordinary hit.
  if (t->HpRate() < h->data->SkillRate() && dynamic_cast<UnitBoss*>(t) == nullptr) {
    Hit(t, t->Hp(), eCriticalType::None, ObjectPool::PoolObjectType::FX_SkillAssassinate);
  } else {
    BattleController* battle = InGameManager::Battle();
    Hit(t, battle != nullptr ? battle->GetHeroSkillAtk() : base::Decimal::Zero(), eCriticalType::None,
        ObjectPool::PoolObjectType::FX_SkillAssassinate);
  }
  ShakeCamera();
}

void SkillAssassinate::SkillExtra(int id) {
  UnitHero* h = hero.Get();
  if (h == nullptr) return;
  if (id == 0) {
    auto list = EnemyList();
    if (list.empty() || list[0].Get() == nullptr) return;
    position = h->GetNode()->GetPosition();
    h->GetNode()->SetPosition(list[0].Get()->GetNode()->GetPosition());
  } else if (id == 1) {
    h->GetNode()->SetPosition(position);
  }
}

void SkillAssassinate::Clear() {
  SkillBase::Clear();
  // A clear in mid-leap would otherwise leave the hero standing at the enemy.
  if (UnitHero* h = hero.Get()) h->GetNode()->localPosition = engine::Vector3::Zero();
}
