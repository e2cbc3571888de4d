#pragma once
// One pool as the scene sets it up: its kind (the member's name is the pool key), the template it
// copies, how many copies are made up front, and whether it may grow beyond them.
#include <cstdint>

#include "battle/ObjectPoolTypes.h"
#include "engine/Node.h"
#include "engine/Ref.h"

template <class Kind>
struct PoolInfoOf {
  Kind poolType{};
  engine::Ref<engine::Node> prefab;
  int32_t poolSize = 0;
  bool fixedSize = false;
};

using PoolInfo = PoolInfoOf<ObjectPool::PoolObjectType>;
using HeroPoolInfo = PoolInfoOf<ObjectPool::HeroPoolObjectType>;
using EnemyPoolInfo = PoolInfoOf<ObjectPool::EnemyPoolObjectType>;
using BossPoolInfo = PoolInfoOf<ObjectPool::BossPoolObjectType>;
using UIPoolInfo = PoolInfoOf<ObjectPool::UIPoolObjectType>;
