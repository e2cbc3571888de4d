/*
 * Plays the prologue boss's part of the fight. Both blows share one helper, which hands a damage
 * record and a 0 or 1 flag to the battle controller, then adds sound and camera shake; each of
 * these managers may be missing and is then skipped.
 */
#include "battle/UnitIntroBoss.h"

#include "battle/BattleController.h"
#include "battle/CameraManager.h"
#include "battle/DamageData.h"
#include "battle/InGameManager.h"
#include "data/SoundManager.h"

namespace {

void Blow(int32_t damage, bool isFinal) {
  DamageData data;
  data.damage = base::Decimal(damage);
  data.effect = ObjectPool::PoolObjectType::FX_DarkHit;
  if (BattleController* battle = InGameManager::Battle()) battle->DamageIntroHero(data, isFinal ? 1 : 0);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(eSoundID::sfx_boss_attack);
  if (CameraManager* camera = CameraManager::Instance()) camera->ShakeCamera();
}

}  // namespace

void UnitIntroBoss::SetData(const EnemyData& enemyData) {
  UnitEnemy::SetData(enemyData);
  // These lines follow the base call so that its values cannot replace the boss's own speed.
  attackTime = 0.0f;
  attackSpeed = kAttackSpeed;
}

void UnitIntroBoss::AttackStart() { ChangeState(eUnitState::Attack); }

void UnitIntroBoss::PlayAttackAnimation() {
  // At a speed of 0.1 the wait is 1 / 0.1 = 10 seconds.
  if (attackTime >= 1.0f / GetAttackSpeed()) {
    PlayAnimation("Attack");
  } else {
    // Until its arm comes down the boss stands and looks on.
    PlayIdleAnimation();
  }
}

void UnitIntroBoss::Damage(DamageData data) {
  data.damage = base::Decimal(int32_t{1});
  UnitBase::Damage(data);
}

void UnitIntroBoss::StartIntroAttack() {
  UnitBase* t = target.Get();
  if (t == nullptr || t->Dead()) return;
  Blow(0, false);
}

void UnitIntroBoss::StartIntroFinalAttack() { Blow(-1, true); }
