/*
 * Shows the stage package as a row that opens a popup instead of buying directly. Build makes a
 * lower row than the normal package and wires its button to OnClickOpen. InitData replaces the
 * base version, so the inherited Init still decides visibility first and this code can then hide
 * the row. It reads the shop data and the player's attainment list, and never fills the base's
 * package copy, so the inherited BuyItem has nothing to sell here.
 */
#include "screen/shop/LobbyShopPackageStageItem.h"

#include "base/Format.h"
#include "data/DataManager.h"
#include "data/SoundManager.h"
#include "data/SpecDataManager.h"
#include "data/records/AttainmentPackage.h"
#include "data/records/TimeData.h"
#include "data/spec/PackAttainmentMetaData.h"
#include "engine/Button.h"
#include "popups/PopupOpener.h"
#include "screen/ScreenKit.h"
#include "screen/shop/ShopRowKit.h"

using engine::Ref;
using engine::Text;

LobbyShopPackageStageItem* LobbyShopPackageStageItem::Build(engine::Node* parent, const std::string& name,
                                                            ProductID product) {
  engine::Node* n = ShopRowKit::Row(parent, name, {}, {ROW_SIZE.x, 130});
  auto* item = n->AddComponent<LobbyShopPackageStageItem>();
  item->productID = product;
  item->textTitle = Ref<Text>(ScreenKit::Label(n, "Title", {-90, 38}, {460, 36}, 27, ScreenKit::kGold,
                                               engine::TextAnchor::MiddleLeft));
  item->textDesc = Ref<Text>(
      ScreenKit::Label(n, "Desc", {-90, 4}, {460, 28}, 19, ScreenKit::kText, engine::TextAnchor::MiddleLeft));
  item->textJewel = Ref<Text>(ShopRowKit::IconAmount(n, "Jewel", "icon_jewel", {-250, -36}, 150));
  item->textMileage = Ref<Text>(ShopRowKit::IconAmount(n, "Mileage", "icon_mileage", {-90, -36}, 130));
  engine::Button* open =
      ScreenKit::Button(n, "Open", {262, 0}, {140, 64}, engine::Color::FromRgba(0x2E6B3AFF), "", LanguageID::COMMON_OPEN);
  Ref<LobbyShopPackageStageItem> self(item);
  open->onClick.Add([self] {
    if (LobbyShopPackageStageItem* i = self.Get()) i->OnClickOpen();
  });
  return item;
}

void LobbyShopPackageStageItem::InitData() {
  const ShopMetaData* row = nullptr;
  for (const ShopMetaData& shop : SpecDataManager::Current().Shop()) {
    // The loop runs to the end, so if an id appeared twice the later entry would be used.
    if (shop.id == static_cast<int32_t>(productID)) row = &shop;
  }
  const DataManager* dm = DataManager::Instance();
  // reward_key names the attainment package here, and it is matched with package_id below.
  if (!row || !dm || !dm->CanShowAttainmentPack(row->reward_key)) {
    if (row) shopData = *row;
    GetNode()->SetActive(false);
    return;
  }
  shopData = *row;
  // Reset first, so that a redraw without a matching step shows 0 and not the amount of an earlier
  // call.
  directJewel = 0;
  if (const TimeData* time = DataManager::Time()) {
    for (const AttainmentPackage& pack : time->listAttainmentPack) {
      const PackAttainmentMetaData* step = pack.MetaData();
      // The step with attainment 0 is the direct item. For a reward_key of 3, a step with
      // package_id 3, attainment 0 and reward_amount 500 gives a directJewel of 500, shown as
      // "+500"; steps with a higher attainment are passed over.
      if (step && step->package_id == row->reward_key && step->attainment == 0) directJewel = step->reward_amount;
    }
  }
  ScreenKit::SetText(textTitle.Get(), row->GetName());
  ScreenKit::SetText(textDesc.Get(), base::Format(row->GetDesc(), directJewel));
  ScreenKit::SetText(textJewel.Get(), base::Format("+{0}", directJewel));
  ScreenKit::SetText(textMileage.Get(), base::Format("+{0}", row->m_point));
}

void LobbyShopPackageStageItem::OnClickOpen() {
  // The popup gets the shop data kept by InitData, so before the first InitData a press only
  // clicks.
  if (shopData) PopupOpener::ShowPackageStage(*shopData);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}
