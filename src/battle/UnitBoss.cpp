/*
 * Replaces the enemy's attack entry, strike and death: isAttack is never consulted, and dying
 * plays its own sound.
 */
#include "battle/UnitBoss.h"

#include "data/SoundManager.h"

void UnitBoss::AttackStart() { ChangeState(eUnitState::Attack); }

void UnitBoss::Attack() {
  UnitBase* t = target.Get();
  if (t == nullptr || t->Dead()) return;
  StrikeParty();
}

void UnitBoss::Death() {
  ChangeState(eUnitState::Death);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(eSoundID::sfx_boss_dead);
}
