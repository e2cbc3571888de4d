#pragma once
// A monster of a wave or the stage chest: faces left, strikes the party through the battle
// controller when its template lets it attack, and dies with a full flash and a puff while the
// controller pays the kill.
#include "battle/EnemyData.h"
#include "battle/UnitBase.h"
#include "battle/eEnemyType.h"

class UnitEnemy : public UnitBase {
  ENGINE_COMPONENT(UnitEnemy)

 public:
  bool isAttack = true;
  EnemyData data;
  eEnemyType enemyType = eEnemyType::Enemy;

  eEnemyType EnemyType() const { return enemyType; }
  void SetType(eEnemyType type) { enemyType = type; }
  virtual void SetData(const EnemyData& enemyData);

  void Init() override;
  void AttackStart() override;
  void Attack() override;
  void BattleReady() override;
  void DeadProcess() override;

 protected:
  void StrikeParty();
};
