/*
 * Answers the goods row's questions about the free stone claim from DataManager's stone counters,
 * and builds the row with its stone icon.
 */
#include "screen/shop/LobbyShopStoneItem.h"

#include "data/DataManager.h"
#include "data/records/TimeData.h"
#include "screen/shop/ShopRowKit.h"

LobbyShopStoneItem* LobbyShopStoneItem::Build(engine::Node* parent, const std::string& name, engine::Vector2 position) {
  auto* item = ShopRowKit::Row(parent, name, position, {340, 84})->AddComponent<LobbyShopStoneItem>();
  BuildFace(item, "icon_stone");
  return item;
}

bool LobbyShopStoneItem::CanGetFree() const { return DataManager::CanGetFreeStone(); }
bool LobbyShopStoneItem::IsWaitFree() const { return DataManager::IsWaitFreeStone(); }

void LobbyShopStoneItem::AddFreeTime() {
  if (DataManager* dm = DataManager::Instance()) dm->AddFreeStoneTime();
}

// The count and the wait time below come from the TimeData record; while there is none, both read
// as 0 instead of following a null pointer.
int32_t LobbyShopStoneItem::FreeUsedToday() const {
  const TimeData* time = DataManager::Time();
  return time ? time->showFreeStoneCount : 0;
}

double LobbyShopStoneItem::FreeWaitUntil() const {
  const TimeData* time = DataManager::Time();
  return time ? time->timeFreeStone : 0;
}
