#pragma once
// The stats of one spawned monster, boss or chest.
#include "base/Decimal.h"

struct EnemyData {
  base::Decimal hp;
  base::Decimal atk;
  float attackSpeed = 1.0f;
  float attackRange = 1.0f;
};
