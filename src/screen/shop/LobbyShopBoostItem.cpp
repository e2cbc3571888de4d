/*
 * Adds a multiplier and a remaining time to the special offer's face and grants the 30-day boost.
 * BuildFace must run before the labels can be filled; the time is written only by
 * UpdateBoostRemainTime.
 */
#include "screen/shop/LobbyShopBoostItem.h"

#include "base/Format.h"
#include "data/DataManager.h"
#include "data/Util.h"
#include "data/records/TimeData.h"
#include "screen/ScreenKit.h"
#include "server/NetworkManager.h"

void LobbyShopBoostItem::BuildFace(LanguageID title, const std::string& icon) {
  LobbyShopSpecialItem::BuildFace(title, icon);
  engine::Node* n = GetNode();
  textBuff = engine::Ref<engine::Text>(
      ScreenKit::Label(n, "Buff", {-60, -24}, {140, 34}, 28, ScreenKit::kGold, engine::TextAnchor::MiddleLeft));
  textRemainTime = engine::Ref<engine::Text>(
      ScreenKit::Label(n, "RemainTime", {60, -24}, {160, 30}, 22, ScreenKit::kText, engine::TextAnchor::MiddleLeft));
}

void LobbyShopBoostItem::InitData() {
  LobbyShopSpecialItem::InitData();
  // The row's reward_amount is the multiplier: 2 reads X2.
  if (data) ScreenKit::SetText(textBuff.Get(), base::Format("X{0}", data->reward_amount));
}

void LobbyShopBoostItem::UpdateBoostRemainTime() {
  const TimeData* time = DataManager::Time();
  if (!DataManager::IsDataLoaded() || !time || !textRemainTime) return;
  const double now = NetworkManager::NowSeconds();
  // Keeps the difference below from going negative; the cast then drops part seconds, so 59.9
  // counts as 59.
  if (time->time30daysBoost < now) return;
  textRemainTime->text = Util::GetLeftTimeStringForOneType(static_cast<int64_t>(time->time30daysBoost - now));
}

void LobbyShopBoostItem::Grant() {
  if (DataManager* dm = DataManager::Instance()) dm->Add30DaysBoost();
}

std::string LobbyShopBoostItem::SuccessText() const {
  return base::Format(ScreenKit::Text(LanguageID::MSG_PURCHASE_SUCCESS), ScreenKit::Text(LanguageID::SHOP_NAME_BOOST_30_DAYS));
}

// Points a clone's labels at its own nodes. A new Ref field in this class needs its line here, or
// the clone would go on writing to the source's label.
void LobbyShopBoostItem::RemapRefs(const engine::CloneMap& map) {
  LobbyShopSpecialItem::RemapRefs(map);
  map.Remap(textBuff);
  map.Remap(textRemainTime);
}
