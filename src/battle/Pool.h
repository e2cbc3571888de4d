#pragma once
// One pool: copies of one template, handed out and taken back. Resting copies are inactive,
// without a parent, on a last-in first-out stack.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

class PoolObject;

class Pool {
 public:
  // Makes `initialCount` copies at once and puts them to rest.
  Pool(std::string poolName, engine::Ref<engine::Node> poolObjectPrefab, int32_t initialCount,
       bool fixedSize);

  // The top resting copy, or a new one unless the pool is fixed; nullptr when none can be had.
  // The copy is activated and placed at the world position and Euler rotation.
  engine::Node* NextAvailableObject(engine::Vector3 position, engine::Vector3 rotation);
  // Puts the copy back to rest; a copy of another pool is refused (logged), one that already
  // rests is left alone.
  void ReturnObjectToPool(PoolObject* poolObject);

  const std::string& Name() const { return poolName; }
  int32_t ObjectsCreated() const { return objectsCreated; }
  size_t RestingCount() const { return availableObjects.size(); }

 private:
  PoolObject* MakeObject();
  void AddObjectToPool(PoolObject* poolObject);

  std::string poolName;
  engine::Ref<engine::Node> poolObjectPrefab;
  bool fixedSize = false;
  int32_t objectsCreated = 0;
  std::vector<engine::Ref<PoolObject>> availableObjects;
};
