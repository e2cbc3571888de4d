/*
 * Keeps resting copies of one template and hands them out again. availableObjects is a stack:
 * AddObjectToPool pushes a deactivated copy and NextAvailableObject pops the latest one, making a
 * new copy when none is left and the size is not fixed. isPooled on a copy tells whether it is at
 * rest.
 */
#include "battle/Pool.h"

#include "base/Format.h"
#include "base/Log.h"
#include "battle/PoolObject.h"
#include "engine/Engine.h"

Pool::Pool(std::string poolName, engine::Ref<engine::Node> poolObjectPrefab, int32_t initialCount,
           bool fixedSize)
    : poolName(std::move(poolName)), poolObjectPrefab(poolObjectPrefab), fixedSize(fixedSize) {
  for (int32_t i = 0; i < initialCount; ++i) {
    PoolObject* made = MakeObject();
    // A missing template would fail and log again on every round, so the first failure ends the
    // filling.
    if (made == nullptr) break;
    ++objectsCreated;
    AddObjectToPool(made);
  }
}

PoolObject* Pool::MakeObject() {
  engine::Node* prefab = poolObjectPrefab.Get();
  if (prefab == nullptr || prefab->GetEngine() == nullptr) {
    base::Log::Error("Pool " + poolName + " has no template");
    return nullptr;
  }
  engine::Node* copy = prefab->GetEngine()->Instantiate(*prefab, nullptr);
  if (copy == nullptr) return nullptr;
  auto* poolObject = copy->GetComponent<PoolObject>();
  if (poolObject == nullptr) poolObject = copy->AddComponent<PoolObject>();
  // This stamp is what ReturnObjectToPool checks and what ObjectPoolManager uses to find the pool
  // again.
  poolObject->poolName = poolName;
  return poolObject;
}

void Pool::AddObjectToPool(PoolObject* poolObject) {
  engine::Node* node = poolObject->GetNode();
  node->SetActive(false);
  node->SetParent(nullptr, true);
  availableObjects.emplace_back(poolObject);
  poolObject->isPooled = true;
}

engine::Node* Pool::NextAvailableObject(engine::Vector3 position, engine::Vector3 rotation) {
  PoolObject* poolObject = nullptr;
  // A resting copy can be gone (destroyed with its scene, or by someone else): skip those.
  while (!availableObjects.empty() && poolObject == nullptr) {
    poolObject = availableObjects.back().Get();
    availableObjects.pop_back();
  }
  if (poolObject == nullptr) {
    // A fixed pool does not replace copies that were destroyed either.
    if (fixedSize) return nullptr;
    poolObject = MakeObject();
    if (poolObject == nullptr) return nullptr;
    ++objectsCreated;
  }
  poolObject->isPooled = false;
  engine::Node* node = poolObject->GetNode();
  node->SetActive(true);
  node->SetPosition(position);
  node->SetEulerAngles(rotation);
  return node;
}

void Pool::ReturnObjectToPool(PoolObject* poolObject) {
  if (poolObject == nullptr) return;
  if (poolObject->poolName != poolName) {
    base::Log::Error(base::Format("Trying to add object to incorrect pool {0} {1}",
                                  poolObject->poolName, poolName));
    return;
  }
  // A second return would put the same copy on the stack twice, and two callers would then be
  // given one object.
  if (poolObject->isPooled) return;
  AddObjectToPool(poolObject);
}
