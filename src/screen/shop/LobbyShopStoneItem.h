/*
 * Narrows the goods row to stones: Build creates it, and the protected overrides give
 * LobbyShopGoodsItem the free claim's tests, count and wait time.
 */
#pragma once
// A stone row of the shop's goods page.
#include <string>

#include "engine/Vector2.h"
#include "screen/shop/LobbyShopGoodsItem.h"

class LobbyShopStoneItem : public LobbyShopGoodsItem {
  ENGINE_COMPONENT(LobbyShopStoneItem)

 public:
  static LobbyShopStoneItem* Build(engine::Node* parent, const std::string& name, engine::Vector2 position);

 protected:
  bool CanGetFree() const override;
  bool IsWaitFree() const override;
  void AddFreeTime() override;
  int32_t FreeUsedToday() const override;
  double FreeWaitUntil() const override;
};
