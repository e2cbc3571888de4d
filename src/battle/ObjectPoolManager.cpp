/*
 * Builds the scene's pools from five lists and routes each request to the right one. Start fills
 * poolDictionary, which owns the pools by name; requests by kind go through GetObjectOfKind, which
 * remembers the pool in poolByKind so that the name is made and searched for only until the pool
 * is found. Objects come back by the pool name stamped on their PoolObject, at once or after a
 * coroutine's wait. Until Start has run the dictionary is empty and requests end in a logged
 * nullptr.
 */
#include "battle/ObjectPoolManager.h"

#include <type_traits>

#include "base/Format.h"
#include "base/Log.h"
#include "battle/PoolObject.h"
#include "engine/Node.h"

// Only the scene data is copied. The dictionary holds unique_ptrs, which cannot be copied, and
// poolByKind would point into the other manager's pools; isPoolReady stays false so that Start
// builds afresh.
ObjectPoolManager::ObjectPoolManager(const ObjectPoolManager& other)
    : SceneSingleton<ObjectPoolManager>(other),
      poolInfo(other.poolInfo),
      heroPoolInfo(other.heroPoolInfo),
      enemyPoolInfo(other.enemyPoolInfo),
      bossPoolInfo(other.bossPoolInfo),
      uiPoolInfo(other.uiPoolInfo) {}

template <class Info>
void ObjectPoolManager::BuildPools(const std::vector<Info>& infos) {
  // Storing a pool under an existing name destroys the old one, so remembered raw pointers are
  // dropped first.
  poolByKind.clear();
  for (const Info& info : infos) {
    std::string key = ObjectPool::ToName(info.poolType);
    // The five lists share this dictionary, so names have to differ across lists too: an entry
    // with a name already present replaces the earlier pool.
    poolDictionary[key] = std::make_unique<Pool>(key, info.prefab, info.poolSize, info.fixedSize);
  }
}

void ObjectPoolManager::Start() {
  // Building again would replace every pool and lose its record of resting objects.
  if (isPoolReady) return;
  for (size_t i = 0; i < poolInfo.size(); ++i) {
    for (size_t j = i + 1; j < poolInfo.size(); ++j) {
      if (poolInfo[i].poolType == poolInfo[j].poolType) {
        base::Log::Error(
            base::Format("Pool {0} & {1} have the same name. Assign different names.", i, j));
      }
    }
  }
  BuildPools(poolInfo);
  BuildPools(heroPoolInfo);
  BuildPools(enemyPoolInfo);
  BuildPools(bossPoolInfo);
  BuildPools(uiPoolInfo);
  isPoolReady = true;
}

Pool* ObjectPoolManager::FindPool(const std::string& name) const {
  auto it = poolDictionary.find(name);
  return it == poolDictionary.end() ? nullptr : it->second.get();
}

engine::Node* ObjectPoolManager::GetObjectFromPool(const std::string& name,
                                                   engine::Vector3 position,
                                                   std::optional<engine::Vector3> rotation) {
  Pool* pool = FindPool(name);
  if (pool == nullptr) {
    base::Log::Error("Invalid pool name specified: " + name);
    return nullptr;
  }
  return pool->NextAvailableObject(position, rotation.value_or(engine::Vector3::Zero()));
}

template <class Kind>
engine::Node* ObjectPoolManager::GetObjectOfKind(Kind kind, engine::Vector3 position,
                                                 std::optional<engine::Vector3> rotation) {
  // One key space for the five kinds of kinds: the kind's type in the high half.
  constexpr uint64_t family = std::is_same_v<Kind, ObjectPool::PoolObjectType>       ? 1
                              : std::is_same_v<Kind, ObjectPool::HeroPoolObjectType> ? 2
                              : std::is_same_v<Kind, ObjectPool::EnemyPoolObjectType> ? 3
                              : std::is_same_v<Kind, ObjectPool::BossPoolObjectType> ? 4
                                                                                      : 5;
  // The family keeps equal numbers apart: effect 10001 becomes 4294977297 and hero 10001 becomes
  // 8589944593. The cast to uint32_t keeps a negative value from spreading its sign bits into the
  // high half.
  const uint64_t key = (family << 32) | static_cast<uint32_t>(kind);
  auto it = poolByKind.find(key);
  if (it != poolByKind.end()) {
    return it->second->NextAvailableObject(position, rotation.value_or(engine::Vector3::Zero()));
  }
  const std::string name = ObjectPool::ToName(kind);
  // Only a found pool is remembered. A miss takes the name path on each request, where it is
  // logged, and a pool built later can still be found.
  if (Pool* pool = FindPool(name)) poolByKind.emplace(key, pool);
  return GetObjectFromPool(name, position, rotation);
}

engine::Node* ObjectPoolManager::GetObjectFromPool(ObjectPool::PoolObjectType kind,
                                                   engine::Vector3 position,
                                                   std::optional<engine::Vector3> rotation) {
  return GetObjectOfKind(kind, position, rotation);
}
engine::Node* ObjectPoolManager::GetObjectFromPool(ObjectPool::HeroPoolObjectType kind,
                                                   engine::Vector3 position,
                                                   std::optional<engine::Vector3> rotation) {
  return GetObjectOfKind(kind, position, rotation);
}
engine::Node* ObjectPoolManager::GetObjectFromPool(ObjectPool::EnemyPoolObjectType kind,
                                                   engine::Vector3 position,
                                                   std::optional<engine::Vector3> rotation) {
  return GetObjectOfKind(kind, position, rotation);
}
engine::Node* ObjectPoolManager::GetObjectFromPool(ObjectPool::BossPoolObjectType kind,
                                                   engine::Vector3 position,
                                                   std::optional<engine::Vector3> rotation) {
  return GetObjectOfKind(kind, position, rotation);
}
engine::Node* ObjectPoolManager::GetObjectFromPool(ObjectPool::UIPoolObjectType kind,
                                                   engine::Vector3 position,
                                                   std::optional<engine::Vector3> rotation) {
  return GetObjectOfKind(kind, position, rotation);
}

void ObjectPoolManager::ReturnObjectToPool(engine::Node* go) {
  if (go == nullptr) return;
  auto* poolObject = go->GetComponent<PoolObject>();
  if (poolObject == nullptr) return;
  if (Pool* pool = FindPool(poolObject->poolName)) pool->ReturnObjectToPool(poolObject);
}

void ObjectPoolManager::ReturnObjectToPool(engine::Node* go, float seconds) {
  if (go == nullptr) return;
  StartCoroutine(ReturnAfter(engine::Ref<engine::Node>(go), seconds));
}

// Holds a Ref across the wait, not a raw pointer, because the node can be destroyed meanwhile; the
// null it then gives is ignored. An object already returned by then is ignored by its pool.
engine::Task ObjectPoolManager::ReturnAfter(engine::Ref<engine::Node> go, float seconds) {
  co_await engine::WaitForSeconds{seconds};
  ReturnObjectToPool(go.Get());
}
