#pragma once
// The special offer of automatic awakening; open from the stage its Shop row names.
#include "screen/shop/LobbyShopSpecialItem.h"

class LobbyShopAwakenAutoItem : public LobbyShopSpecialItem {
  ENGINE_COMPONENT(LobbyShopAwakenAutoItem)

 protected:
  bool CanBuy() const override;
  std::string SuccessText() const override;
};
