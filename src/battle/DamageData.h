#pragma once
// One hit, as an attack hands it to its target.
#include "base/Decimal.h"
#include "battle/ObjectPoolTypes.h"
#include "battle/StatusEffectData.h"
#include "battle/eCriticalType.h"
#include "engine/Vector3.h"

struct DamageData {
  base::Decimal damage;
  eCriticalType criticalType = eCriticalType::None;
  // NONE: the plain hit effect.
  ObjectPool::PoolObjectType effect = ObjectPool::PoolObjectType::NONE;
  bool isShowEffect = true;
  StatusEffectData statusEffect;
  engine::Vector3 effectRandomGap;
  bool isMiss = false;
};
