/*
 * Binds the goods row to the jewel counters: the base class decides when to ask, and these
 * overrides answer from the data manager and its time record.
 */
#include "screen/shop/LobbyShopJewelItem.h"

#include "data/DataManager.h"
#include "data/records/TimeData.h"
#include "screen/shop/ShopRowKit.h"

LobbyShopJewelItem* LobbyShopJewelItem::Build(engine::Node* parent, const std::string& name, engine::Vector2 position) {
  // Build leaves the row without data, and until SetData is called its presses buy nothing.
  auto* item = ShopRowKit::Row(parent, name, position, {340, 84})->AddComponent<LobbyShopJewelItem>();
  BuildFace(item, "icon_jewel");
  return item;
}

bool LobbyShopJewelItem::CanGetFree() const { return DataManager::CanGetFreeJewel(); }
bool LobbyShopJewelItem::IsWaitFree() const { return DataManager::IsWaitFreeJewel(); }

void LobbyShopJewelItem::AddFreeTime() {
  if (DataManager* dm = DataManager::Instance()) dm->AddFreeJewelTime();
}

int32_t LobbyShopJewelItem::FreeUsedToday() const {
  const TimeData* time = DataManager::Time();
  // Without a time record the row counts as unused today.
  return time ? time->showFreeJewelCount : 0;
}

double LobbyShopJewelItem::FreeWaitUntil() const {
  const TimeData* time = DataManager::Time();
  return time ? time->timeFreeJewel : 0;
}
