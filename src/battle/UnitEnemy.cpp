/*
 * Sets a unit up as an enemy, lets it hit the party and takes it off the field on death. Init must
 * come before SetData, because the gauge picks its bar from the team that Init sets. Strikes go
 * through the battle controller with no look at the enemy's own target.
 */
#include "battle/UnitEnemy.h"

#include "battle/BattleController.h"
#include "battle/DamageData.h"
#include "battle/InGameManager.h"
#include "battle/UnitGauge.h"
#include "data/NumberUtil.h"
#include "data/SoundManager.h"
#include "engine/Engine.h"

void UnitEnemy::Init() {
  UnitBase::Init();
  team = eUnitTeam::Enemy;
  Flip(eUnitDirection::Left);
}

void UnitEnemy::SetData(const EnemyData& enemyData) {
  data = enemyData;
  attackSpeed = data.attackSpeed;
  attackRange = data.attackRange;
  maxHp = hp = data.hp;
  if (UnitGauge* g = gauge.Get()) g->Init(this);
}

void UnitEnemy::BattleReady() { ChangeState(eUnitState::Ready); }

void UnitEnemy::AttackStart() {
  if (isAttack) ChangeState(eUnitState::Attack);
}

void UnitEnemy::StrikeParty() {
  DamageData hit;
  hit.damage = data.atk;
  if (BattleController* battle = InGameManager::Battle()) battle->DamageHero(hit);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(eSoundID::sfx_boss_attack);
}

void UnitEnemy::Attack() { StrikeParty(); }

void UnitEnemy::DeadProcess() {
  GetNode()->SetParent(nullptr, true);
  target.Reset();
  if (BattleController* battle = InGameManager::Battle()) battle->DeadUnit(this);
  SetFlash(1.0f);
  // The pending flash call is cancelled so it cannot change the full flash during the 0.1 s before
  // the body returns to its pool.
  GetNode()->GetEngine()->CancelInvoke(runDamageFlash);
  engine::Node* anchor = trCenterEffectAnchor.Get();
  ShowPoolEffect(ObjectPool::PoolObjectType::FX_Die,
                 anchor ? anchor->GetPosition() : GetNode()->GetPosition(), 1.0f);
  ReturnToPoolLater(kEnemyDeathReturn);
}
