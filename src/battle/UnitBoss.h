#pragma once
// A boss: always attacks, strikes only while its target (the leader) lives.
#include "battle/UnitEnemy.h"

class UnitBoss : public UnitEnemy {
  ENGINE_COMPONENT(UnitBoss)

 public:
  void AttackStart() override;
  void Attack() override;
  void Death() override;
};
