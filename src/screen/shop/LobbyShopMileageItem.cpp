/*
 * Shows one product of the mileage exchange and carries out the trade. Build stores the product's
 * type, Data finds the player's record with that id, and the record leads to the product's fixed
 * data. SetData draws from both, and BuyProduct checks both again before it takes points, so a
 * press on a cover ends in a refusal and not in a trade. A finished trade raises the count, hands
 * out the reward and then updates the shop tab.
 */
#include "screen/shop/LobbyShopMileageItem.h"

#include <vector>

#include "base/Format.h"
#include "data/DataManager.h"
#include "data/RewardManager.h"
#include "data/Util.h"
#include "data/records/MileageShopData.h"
#include "data/spec/MileageShopMetaData.h"
#include "engine/Button.h"
#include "popups/PopupOpener.h"
#include "popups/ToastPop.h"
#include "screen/ScreenKit.h"
#include "screen/cards/RewardUI.h"
#include "screen/lobby/LobbyTabContentBase.h"
#include "screen/lobby/LobbyUI.h"
#include "screen/shop/ShopRowKit.h"

LobbyShopMileageItem* LobbyShopMileageItem::Build(engine::Node* parent, const std::string& name,
                                                  engine::Vector2 position, eMileageType type) {
  engine::Node* row = ShopRowKit::Row(parent, name, position, {680, 96});
  auto* item = row->AddComponent<LobbyShopMileageItem>();
  // The type is the key Data searches by; a row left at NONE would look for a record with that id
  // instead of its product's.
  item->type = type;
  item->rewardUI = engine::Ref<RewardUI>(RewardUI::Build(row, "Reward", {-286, 0}, 84));
  item->textTitle = engine::Ref<engine::Text>(
      ScreenKit::Label(row, "Title", {-84, 18}, {300, 34}, 24, ScreenKit::kText, engine::TextAnchor::MiddleLeft));
  engine::Node* daily = ScreenKit::Rect(row, "Daily", {-84, -20}, {300, 28});
  item->goDailyCount = engine::Ref<engine::Node>(daily);
  item->textDailyCount = engine::Ref<engine::Text>(
      ScreenKit::Label(daily, "Count", {}, {300, 28}, 19, ScreenKit::kText, engine::TextAnchor::MiddleLeft));
  engine::Text* cost = nullptr;
  engine::Button* buy = ShopRowKit::BuyButton(row, {240, 0}, {170, 66}, cost);
  item->textCost = engine::Ref<engine::Text>(cost);
  ScreenKit::Icon(buy->GetNode(), "Icon", "ui", "icon_mileage", {-58, 0}, {30, 30});
  engine::Ref<LobbyShopMileageItem> self(item);
  buy->onClick.Add([self] {
    if (LobbyShopMileageItem* i = self.Get()) i->OnClickBuy();
  });
  item->goComplete = engine::Ref<engine::Node>(ShopRowKit::RowCover(row, "Complete", LanguageID::COMMON_COMPLETE));
  engine::Node* lock = ShopRowKit::RowCover(row, "Lock", LanguageID{});
  ScreenKit::Icon(lock, "Icon", "ui", "icon_lock", {-286, 0}, {40, 40});
  item->textLock = engine::Ref<engine::Text>(ScreenKit::Label(lock, "Text", {30, 0}, {500, 36}, 24, ScreenKit::kGold));
  item->goLock = engine::Ref<engine::Node>(lock);
  // The covers let the press through to the exchange, which gives the reason as a toast.
  for (engine::Node* cover : {item->goComplete.Get(), lock}) {
    cover->AddComponent<engine::Button>()->onClick.Add([self] {
      if (LobbyShopMileageItem* i = self.Get()) i->OnClickBuy();
    });
  }
  return item;
}

// Returns a pointer into the data manager's vector, or null when there is no list or no record
// with this id. Use it at once and don't keep it, since a change to the vector can leave it
// dangling.
MileageShopData* LobbyShopMileageItem::Data() const {
  std::vector<MileageShopData>* list = DataManager::MileageShop();
  if (!list) return nullptr;
  for (MileageShopData& record : *list) {
    if (record.id == static_cast<int32_t>(type)) return &record;
  }
  return nullptr;
}

void LobbyShopMileageItem::SetData() {
  const MileageShopData* data = Data();
  const MileageShopMetaData* row = data ? data->MetaData() : nullptr;
  // With no record or no product data the row keeps whatever it showed before.
  if (!row) return;
  ScreenKit::SetText(textTitle.Get(), row->GetName());
  // The fitting comes after the text is set because it has to work on the new text.
  ScreenKit::FitWidth(textTitle.Get(), 14.0f);
  ScreenKit::SetText(textCost.Get(), Util::GetConvertUnit(row->price));
  ScreenKit::SetText(textLock.Get(), base::Format(ScreenKit::Text(LanguageID::MSG_STAGE_CLEAR_CONDITION), row->unlock_lv));
  ScreenKit::FitWidth(textLock.Get(), 14.0f);
  ScreenKit::SetText(textDailyCount.Get(),
                     base::Format(ScreenKit::Text(LanguageID::SHOP_MILEAGE_BUY_COUNT), data->count, row->daily_count));
  const RewardData reward(row->reward_type, row->reward_key, row->reward_amount);
  if (RewardUI* cell = rewardUI.Get()) cell->SetData(&reward);
  ScreenKit::SetActive(goComplete.Get(), data->Complete());
  ScreenKit::SetActive(goLock.Get(), data->Lock());
  // A daily_count of 0 or less hides the counter line, so "bought of limit" is shown just for
  // products with a limit.
  ScreenKit::SetActive(goDailyCount.Get(), row->daily_count > 0);
}

void LobbyShopMileageItem::BuyProduct() {
  MileageShopData* data = Data();
  const MileageShopMetaData* row = data ? data->MetaData() : nullptr;
  DataManager* dm = DataManager::Instance();
  RewardManager* rewards = RewardManager::Instance();
  if (!row || !dm || !rewards) return;
  // Both refusals come before UseMileage, so a locked or finished row never reaches the payment. A
  // locked row reports the stage it needs even if its daily count is used up too.
  if (data->Lock()) {
    ToastPop::Show(base::Format(ScreenKit::Text(LanguageID::MSG_STAGE_CLEAR_CONDITION), row->unlock_lv));
    return;
  }
  if (data->Complete()) {
    ToastPop::Show(LanguageID::MSG_NOT_ENOUGH_ADS_DAILY);
    return;
  }
  // This is the last check, and from here on the exchange goes through with no way back.
  if (!dm->UseMileage(row->price)) {
    ToastPop::Show(LanguageID::MSG_NOT_ENOUGH_MILEAGE);
    return;
  }
  // The count goes up before the shop tab is updated, so the update already sees this purchase:
  // with 2 of 3 bought it finds 3 of 3.
  data->count += 1;
  std::vector<RewardData> list;
  const bool legend = row->reward_type == eRewardType::HERO_LEGEND;
  if (legend) {
    std::vector<GradeRewardData> grades = rewards->GetInitGradeList();
    // Only the LEGEND entry of the starting list is changed: a reward_amount of 2 sets its count
    // to 2, and GetGradeHero then turns the list into the heroes drawn.
    for (GradeRewardData& grade : grades) {
      if (grade.grade == eHeroGrade::LEGEND) grade.count = static_cast<int32_t>(row->reward_amount);
    }
    list = rewards->GetGradeHero(grades);
  } else {
    list.emplace_back(row->reward_type, row->reward_key, row->reward_amount);
  }
  PopupOpener::ShowRewards(list, eRewardLocation::NONE);
  // The list shown in the popup is the one saved, so a drawn hero is the hero the player saw.
  rewards->SaveRewards(list);
  LobbyTabContentBase* shop = LobbyUI::FindContent(eLobbyTabType::SHOP);
  if (shop) shop->UpdateData();
  if (legend) {
    // A random draw is kept the moment it is made: a restart must not draw again.
    dm->SaveData(shop ? shop->SaveMask() : static_cast<int32_t>(eDataType::All));
  } else if (shop) {
    shop->SetNeedSave();
  }
}

// Points the refs of a cloned row at the clone's own children. Each new Ref field needs a line
// here, or the clone would go on writing to the original's labels.
void LobbyShopMileageItem::RemapRefs(const engine::CloneMap& map) {
  map.Remap(textTitle);
  map.Remap(textCost);
  map.Remap(textDailyCount);
  map.Remap(textLock);
  map.Remap(rewardUI);
  map.Remap(goComplete);
  map.Remap(goLock);
  map.Remap(goDailyCount);
}
