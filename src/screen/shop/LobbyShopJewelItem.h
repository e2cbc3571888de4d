/*
 * Declares the goods row whose daily limit, wait and use count are the player's jewel ones; the
 * base row calls these overrides while drawing and buying.
 */
#pragma once
// A jewel row of the shop's goods page.
#include <string>

#include "engine/Vector2.h"
#include "screen/shop/LobbyShopGoodsItem.h"

class LobbyShopJewelItem : public LobbyShopGoodsItem {
  ENGINE_COMPONENT(LobbyShopJewelItem)

 public:
  static LobbyShopJewelItem* Build(engine::Node* parent, const std::string& name, engine::Vector2 position);

 protected:
  bool CanGetFree() const override;
  bool IsWaitFree() const override;
  void AddFreeTime() override;
  int32_t FreeUsedToday() const override;
  double FreeWaitUntil() const override;
};
