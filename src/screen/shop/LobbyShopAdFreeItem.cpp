/*
 * Opens the offer by player level and, once granted, sets the ad-free flag on the user record.
 */
#include "screen/shop/LobbyShopAdFreeItem.h"

#include "data/DataManager.h"
#include "data/records/UserData.h"
#include "screen/ScreenKit.h"

bool LobbyShopAdFreeItem::CanBuy() const {
  // Without a Shop row or user the offer stays closed.
  const UserData* user = DataManager::User();
  return data && user && user->level >= data->reward_amount;
}

void LobbyShopAdFreeItem::Grant() {
  if (UserData* user = DataManager::User()) user->isAdFree = true;
}

std::string LobbyShopAdFreeItem::SuccessText() const { return ScreenKit::Text(LanguageID::MSG_ADS_FREE_ITEM_SUCCESS); }
