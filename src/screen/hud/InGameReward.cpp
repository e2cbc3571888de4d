/*
 * Keeps the floating reward lines as a list with the newest at the front, where an entry's index
 * is its place on screen. Adding a reward first moves the older lines up, then takes a line from
 * the object pool, fills it and puts it at the front. Lines come back through RemoveReward, called
 * by a line whose time is up or that was moved past the last place.
 */
#include "screen/hud/InGameReward.h"

#include <algorithm>

#include "battle/ObjectPoolManager.h"
#include "screen/hud/InGameRewardItem.h"

void InGameReward::AddReward(RewardData data) {
  if (data.count == base::Decimal::Zero()) return;
  // Moving a line past the last place removes it from the list: walk a copy.
  const std::vector<engine::Ref<InGameRewardItem>> lines = listActiveItem;
  // The line at index i goes to place i + 1, which frees place 0 for the new one.
  for (size_t i = 0; i < lines.size(); ++i) {
    if (InGameRewardItem* line = lines[i].Get()) line->Move(static_cast<int32_t>(i) + 1);
  }
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  engine::Node* node =
      pool ? pool->GetObjectFromPool(ObjectPool::UIPoolObjectType::InGameRewardItem, engine::Vector3{}) : nullptr;
  auto* item = node ? node->GetComponent<InGameRewardItem>() : nullptr;
  if (item == nullptr) return;
  if (engine::Node* parent = trItemParent.Get()) node->SetParent(parent, false);
  node->localScale = engine::Vector3::One();
  item->Show(data, this);
  listActiveItem.insert(listActiveItem.begin(), engine::Ref<InGameRewardItem>(item));
}

void InGameReward::RemoveReward(InGameRewardItem* item) {
  if (item == nullptr) return;
  std::erase_if(listActiveItem, [item](const engine::Ref<InGameRewardItem>& r) { return r.Get() == item || !r; });
  // An inactive node is not handed to the pool again.
  if (item->GetNode()->activeSelf()) {
    if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) pool->ReturnObjectToPool(item->GetNode());
  }
}

void InGameReward::Clear() {
  const std::vector<engine::Ref<InGameRewardItem>> lines = listActiveItem;
  listActiveItem.clear();
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  for (const auto& line : lines) {
    if (InGameRewardItem* item = line.Get(); item && pool && item->GetNode()->activeSelf()) {
      pool->ReturnObjectToPool(item->GetNode());
    }
  }
}

void InGameReward::RemapRefs(const engine::CloneMap& map) {
  map.Remap(trItemParent);
  for (auto& line : listActiveItem) map.Remap(line);
}
