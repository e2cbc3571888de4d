/*
 * Runs timed bleeding on a unit. SetStatus starts a coroutine that sets the rate, hangs a pooled
 * effect on the owner and waits; GetStatusRate is read per hit meanwhile, and Clear returns the
 * effects early.
 */
#include "battle/UnitStatus.h"

#include <algorithm>

#include "battle/ObjectPoolManager.h"
#include "battle/UnitBase.h"

void UnitStatus::Init(UnitBase* owner) {
  unit = owner;
  Clear();
}

void UnitStatus::SetStatus(const StatusEffectData& data) {
  if (data.type != eStatusEffectType::BLEEDING) return;
  bleedingCount = 0;
  StartCoroutine(Bleeding(data));
}

// The data is taken by value because the coroutine lives on after the caller's reference may have
// ended.
engine::Task UnitStatus::Bleeding(StatusEffectData data) {
  bleedingRate = data.addRate;
  engine::Ref<engine::Node> effect;
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  UnitBase* owner = unit.Get();
  engine::Node* anchor = owner ? owner->EffectCenterAnchor() : nullptr;
  if (pool != nullptr && anchor != nullptr) {
    if (engine::Node* go = pool->GetObjectFromPool(data.effect, engine::Vector3::Zero())) {
      go->SetParent(anchor, false);
      go->localPosition = engine::Vector3::Zero();
      go->localScale = engine::Vector3::One();
      effect = go;
      listEffect.push_back(effect);
    }
  }
  const uint32_t clearsAtStart = clearCount;
  co_await engine::WaitForSeconds{data.time};
  bleedingCount = 0;
  bleedingRate = base::Decimal::Zero();
  // The node goes back only if this coroutine took it off the list itself, so it is not returned
  // twice.
  if (effect && clearCount == clearsAtStart &&
      std::erase_if(listEffect, [&](const engine::Ref<engine::Node>& e) { return e == effect; }) > 0) {
    if (ObjectPoolManager* p = ObjectPoolManager::Instance()) p->ReturnObjectToPool(effect.Get());
  }
}

base::Decimal UnitStatus::GetStatusRate(eStatusEffectType type) {
  (void)type;
  if (bleedingRate > base::Decimal::Zero()) {
    // Counted before multiplying: a rate of 0.1 gives 0.1, 0.2, then 0.3.
    ++bleedingCount;
    return bleedingRate * base::Decimal(bleedingCount);
  }
  return bleedingRate;
}

void UnitStatus::Clear() {
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  for (const auto& effect : listEffect) {
    if (pool != nullptr) pool->ReturnObjectToPool(effect.Get());
  }
  listEffect.clear();
  ++clearCount;
  bleedingCount = 0;
  bleedingRate = base::Decimal::Zero();
}
