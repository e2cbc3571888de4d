#include "battle/ObjectPoolManager.h"

#include "base/Format.h"
#include "base/Log.h"
#include "battle/PoolObject.h"
#include "engine/Node.h"

ObjectPoolManager::ObjectPoolManager(const ObjectPoolManager& other)
    : SceneSingleton<ObjectPoolManager>(other),
      poolInfo(other.poolInfo),
      heroPoolInfo(other.heroPoolInfo),
      enemyPoolInfo(other.enemyPoolInfo),
      bossPoolInfo(other.bossPoolInfo),
      uiPoolInfo(other.uiPoolInfo) {}

template <class Info>
void ObjectPoolManager::BuildPools(const std::vector<Info>& infos) {
  for (const Info& info : infos) {
    std::string key = ObjectPool::ToName(info.poolType);
    poolDictionary[key] = std::make_unique<Pool>(key, info.prefab, info.poolSize, info.fixedSize);
  }
}

void ObjectPoolManager::Start() {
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

engine::Node* ObjectPoolManager::GetObjectFromPool(ObjectPool::PoolObjectType kind,
                                                   engine::Vector3 position,
                                                   std::optional<engine::Vector3> rotation) {
  return GetObjectFromPool(ObjectPool::ToName(kind), position, rotation);
}
engine::Node* ObjectPoolManager::GetObjectFromPool(ObjectPool::HeroPoolObjectType kind,
                                                   engine::Vector3 position,
                                                   std::optional<engine::Vector3> rotation) {
  return GetObjectFromPool(ObjectPool::ToName(kind), position, rotation);
}
engine::Node* ObjectPoolManager::GetObjectFromPool(ObjectPool::EnemyPoolObjectType kind,
                                                   engine::Vector3 position,
                                                   std::optional<engine::Vector3> rotation) {
  return GetObjectFromPool(ObjectPool::ToName(kind), position, rotation);
}
engine::Node* ObjectPoolManager::GetObjectFromPool(ObjectPool::BossPoolObjectType kind,
                                                   engine::Vector3 position,
                                                   std::optional<engine::Vector3> rotation) {
  return GetObjectFromPool(ObjectPool::ToName(kind), position, rotation);
}
engine::Node* ObjectPoolManager::GetObjectFromPool(ObjectPool::UIPoolObjectType kind,
                                                   engine::Vector3 position,
                                                   std::optional<engine::Vector3> rotation) {
  return GetObjectFromPool(ObjectPool::ToName(kind), position, rotation);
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

engine::Task ObjectPoolManager::ReturnAfter(engine::Ref<engine::Node> go, float seconds) {
  co_await engine::WaitForSeconds{seconds};
  ReturnObjectToPool(go.Get());
}
