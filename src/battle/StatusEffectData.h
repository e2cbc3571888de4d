#pragma once
// A status effect carried by a hit. Bleeding is the only one the game has.
#include "base/Decimal.h"
#include "battle/ObjectPoolTypes.h"
#include "battle/eStatusEffectType.h"

struct StatusEffectData {
  float time = -1.0f;  // seconds the effect lasts
  float tick = -1.0f;
  base::Decimal addRate;  // extra damage rate added per hit while it lasts
  eStatusEffectType type = eStatusEffectType::NONE;
  ObjectPool::PoolObjectType effect = ObjectPool::PoolObjectType::NONE;  // shown on the unit
};
