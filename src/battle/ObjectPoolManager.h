#pragma once
// The game scene's pools, one per kind of pooled object, addressed by the kind's name. Pools are
// built once when the manager starts; `IsPoolReady` tells the scene's start-up when they are.
// Nothing taken from a pool is destroyed by it: objects go back to rest and are handed out again.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/ObjectPoolTypes.h"
#include "battle/Pool.h"
#include "battle/PoolInfo.h"
#include "data/SceneSingleton.h"
#include "engine/Coroutine.h"
#include "engine/Vector3.h"

class ObjectPoolManager : public SceneSingleton<ObjectPoolManager> {
  ENGINE_COMPONENT(ObjectPoolManager)

 public:
  // Scene data: the pools to build, by kind.
  std::vector<PoolInfo> poolInfo;
  std::vector<HeroPoolInfo> heroPoolInfo;
  std::vector<EnemyPoolInfo> enemyPoolInfo;
  std::vector<BossPoolInfo> bossPoolInfo;
  std::vector<UIPoolInfo> uiPoolInfo;

  ObjectPoolManager() = default;
  // A copy shares no pools; it builds its own when it starts.
  ObjectPoolManager(const ObjectPoolManager& other);

  bool IsPoolReady() const { return isPoolReady; }

  // An object of the kind's pool placed at `position` (Euler `rotation`, zero by default), or
  // nullptr: an unknown pool (logged) or an exhausted fixed one.
  engine::Node* GetObjectFromPool(const std::string& name, engine::Vector3 position,
                                  std::optional<engine::Vector3> rotation = std::nullopt);
  engine::Node* GetObjectFromPool(ObjectPool::PoolObjectType kind, engine::Vector3 position,
                                  std::optional<engine::Vector3> rotation = std::nullopt);
  engine::Node* GetObjectFromPool(ObjectPool::HeroPoolObjectType kind, engine::Vector3 position,
                                  std::optional<engine::Vector3> rotation = std::nullopt);
  engine::Node* GetObjectFromPool(ObjectPool::EnemyPoolObjectType kind, engine::Vector3 position,
                                  std::optional<engine::Vector3> rotation = std::nullopt);
  engine::Node* GetObjectFromPool(ObjectPool::BossPoolObjectType kind, engine::Vector3 position,
                                  std::optional<engine::Vector3> rotation = std::nullopt);
  engine::Node* GetObjectFromPool(ObjectPool::UIPoolObjectType kind, engine::Vector3 position,
                                  std::optional<engine::Vector3> rotation = std::nullopt);

  // Back to its pool at once; an object of no pool is ignored.
  void ReturnObjectToPool(engine::Node* go);
  // Back to its pool after `seconds` of scaled game time.
  void ReturnObjectToPool(engine::Node* go, float seconds);

  // The pool of a key, or nullptr.
  Pool* FindPool(const std::string& name) const;

  void Start() override;

 private:
  template <class Info>
  void BuildPools(const std::vector<Info>& infos);
  // The pool of a kind, found by its name once and then by the kind (hits take pooled objects
  // by kind many times a frame).
  template <class Kind>
  engine::Node* GetObjectOfKind(Kind kind, engine::Vector3 position, std::optional<engine::Vector3> rotation);
  engine::Task ReturnAfter(engine::Ref<engine::Node> go, float seconds);

  std::map<std::string, std::unique_ptr<Pool>> poolDictionary;
  std::unordered_map<uint64_t, Pool*> poolByKind;  // filled as kinds are asked for
  bool isPoolReady = false;
};
