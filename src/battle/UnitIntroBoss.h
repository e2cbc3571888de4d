#pragma once
// The boss of the prologue: every hit on it counts as 1, it lifts its arm every 10 s, and its
// attack animation's two events deal the scripted blows: the first freezes the party, the final
// one fells it.
#include "battle/UnitBoss.h"

class UnitIntroBoss : public UnitBoss {
  ENGINE_COMPONENT(UnitIntroBoss)

 public:
  static constexpr float kAttackSpeed = 0.1f;

  UnitIntroBoss() {
    attackRange = 1.0f;
    attackSpeed = 1.0f;
    isShowDamageText = true;
  }

  void AttackStart() override;
  void Damage(DamageData data) override;
  void PlayAttackAnimation() override;
  void SetData(const EnemyData& enemyData) override;
  virtual void StartIntroAttack();
  virtual void StartIntroFinalAttack();
};
