#pragma once
// The special offer that removes the ads; open from the player level its Shop row names.
#include "screen/shop/LobbyShopSpecialItem.h"

class LobbyShopAdFreeItem : public LobbyShopSpecialItem {
  ENGINE_COMPONENT(LobbyShopAdFreeItem)

 protected:
  bool CanBuy() const override;
  void Grant() override;
  std::string SuccessText() const override;
};
