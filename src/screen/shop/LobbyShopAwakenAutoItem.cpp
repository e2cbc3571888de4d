/*
 * Opens the offer by the user's stage and words its success message; what is granted is left to
 * the base class.
 */
#include "screen/shop/LobbyShopAwakenAutoItem.h"

#include "base/Format.h"
#include "data/DataManager.h"
#include "data/records/UserData.h"
#include "screen/ScreenKit.h"

// A stage equal to reward_amount is enough.
bool LobbyShopAwakenAutoItem::CanBuy() const {
  const UserData* user = DataManager::User();
  return data && user && user->stage >= data->reward_amount;
}

std::string LobbyShopAwakenAutoItem::SuccessText() const {
  return base::Format(ScreenKit::Text(LanguageID::MSG_PURCHASE_SUCCESS), ScreenKit::Text(LanguageID::SHOP_NAME_AWAKEN_AUTO));
}
