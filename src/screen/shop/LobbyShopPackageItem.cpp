/*
 * Lays out a package row, decides whether it may be seen, and sells it through the store. Build
 * uses the package data just to choose which labels and cells exist; InitData looks the data up
 * again by productID and keeps a copy that buying and granting rely on. Init sets the visibility
 * first and then calls the virtual InitData, which may still hide the row. The flags and
 * conditionID must therefore be set before Init is called.
 */
#include "screen/shop/LobbyShopPackageItem.h"

#include <vector>

#include "base/Format.h"
#include "data/DataManager.h"
#include "data/RewardManager.h"
#include "data/SoundManager.h"
#include "data/SpecDataManager.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/LayoutRebuilder.h"
#include "popups/PopupOpener.h"
#include "screen/ScreenKit.h"
#include "screen/cards/RewardUI.h"
#include "screen/lobby/LobbyTop.h"
#include "screen/lobby/LobbyUI.h"
#include "screen/shop/ShopRowKit.h"
#include "server/PurchaseManager.h"

using engine::Ref;
using engine::Text;

LobbyShopPackageItem* LobbyShopPackageItem::Build(engine::Node* parent, const std::string& name, ProductID product,
                                                  const PackageMetaData* row) {
  engine::Node* n = ShopRowKit::Row(parent, name, {}, ROW_SIZE);
  auto* item = n->AddComponent<LobbyShopPackageItem>();
  item->productID = product;
  item->textTitle = Ref<Text>(ScreenKit::Label(n, "Title", {-90, 60}, {460, 36}, 27, ScreenKit::kGold,
                                               engine::TextAnchor::MiddleLeft));
  item->textDesc = Ref<Text>(
      ScreenKit::Label(n, "Desc", {-140, 26}, {360, 28}, 19, ScreenKit::kText, engine::TextAnchor::MiddleLeft));
  engine::Image* badge = ScreenKit::Plate(n, "Discount", {286, 62}, {92, 34}, engine::Color::FromRgba(0xC0392BFF));
  item->textDiscount = Ref<Text>(ScreenKit::Label(badge->GetNode(), "Value", {-10, 0}, {56, 30}, 22));
  ScreenKit::SetText(ScreenKit::Label(badge->GetNode(), "Percent", {28, 0}, {24, 30}, 18), std::string("%"));
  // The currencies in two columns, only those the package gives.
  struct Amount {
    const char* name;
    const char* icon;
    int64_t value;
    Ref<Text>* label;
  };
  // A null row gives 0 for each currency, so none of the four labels is built.
  const Amount amounts[] = {{"Jewel", "icon_jewel", row ? row->jewel : 0, &item->textJewel},
                            {"Coin", "icon_coin", row ? row->coin : 0, &item->textCoin},
                            {"Stone", "icon_stone", row ? row->stone : 0, &item->textStone},
                            {"Ore", "icon_ore", row ? row->ore : 0, &item->textOre}};
  int slot = 0;
  for (const Amount& a : amounts) {
    if (a.value <= 0) continue;
    // Slots fill left to right, then down: slot 0 is at (-260, -16), slot 1 at (-120, -16), slot 2
    // at (-260, -54) and slot 3 at (-120, -54). The slot number grows only for currencies that are
    // given, so there are no gaps.
    const engine::Vector2 at{-260.0f + 140.0f * static_cast<float>(slot % 2), -16.0f - 38.0f * static_cast<float>(slot / 2)};
    *a.label = Ref<Text>(ShopRowKit::IconAmount(n, a.name, a.icon, at, 136));
    ++slot;
  }
  // The item cells run from right to left in steps of 86. With all three, they stand at 110, 24
  // and -62; without a weapon, the ring moves to 110 and the hero to 24.
  float x = 110;
  auto cell = [&](const char* cellName, bool present, Ref<RewardUI>& ref) {
    if (!present) return;
    ref = Ref<RewardUI>(RewardUI::Build(n, cellName, {x, -36}, 78));
    x -= 86;
  };
  cell("Weapon", row && row->weapon_id > 0, item->weaponRewardUI);
  cell("Ring", row && row->ring_id > 0, item->ringRewardUI);
  cell("Hero", row && row->hero_5 > 0, item->heroRewardUI);
  item->textMileage = Ref<Text>(ShopRowKit::IconAmount(n, "Mileage", "icon_mileage", {262, 22}, 120));
  Text* price = nullptr;
  engine::Button* buy = ShopRowKit::BuyButton(n, {262, -36}, {140, 64}, price);
  item->textPrice = Ref<Text>(price);
  Ref<LobbyShopPackageItem> self(item);
  buy->onClick.Add([self] {
    if (LobbyShopPackageItem* i = self.Get()) i->OnClickBuyItem();
  });
  return item;
}

// The tests are a chain in which the first that applies decides. An unmet condition hides the row
// whatever the flags say, and isOnceDay wins over isOnlyOne when both are set. A row with neither
// flag, and with its condition met or absent, stays visible however often it was bought.
void LobbyShopPackageItem::Init() {
  bool visible = true;
  if (conditionID != ProductID::None && !DataManager::HasPurchaseRecord(conditionID)) {
    visible = false;
  } else if (isOnceDay) {
    visible = !DataManager::HasPurchaseRecordToday(productID);
  } else if (isOnlyOne) {
    visible = !DataManager::HasPurchaseRecord(productID);
  }
  // The node is switched on or off on each call, because InitData can hide the row but never shows
  // it again.
  GetNode()->SetActive(visible);
  InitData();
}

void LobbyShopPackageItem::InitData() {
  const PackageMetaData* row = SpecDataManager::Current().GetPackageMetaData(static_cast<int32_t>(productID));
  if (!row) {
    // Dropping the old copy along with hiding the row makes BuyItem and OnPurchased return early,
    // so a package that is no longer found can't be sold from stale data.
    data.reset();
    GetNode()->SetActive(false);
    return;
  }
  data = *row;
  ScreenKit::SetText(textTitle.Get(), row->GetName());
  ScreenKit::SetText(textDesc.Get(), row->GetDesc());
  ScreenKit::FitWidth(textDesc.Get(), 13.0f);
  ScreenKit::SetText(textJewel.Get(), base::Format("x{0:n0}", row->jewel));
  ScreenKit::SetText(textCoin.Get(), base::Format("x{0:n0}", row->coin));
  ScreenKit::SetText(textStone.Get(), base::Format("x{0:n0}", row->stone));
  ScreenKit::SetText(textOre.Get(), base::Format("x{0:n0}", row->ore));
  ScreenKit::SetText(textWeapon.Get(), base::Format("x{0:n0}", 1));
  ScreenKit::SetText(textRing.Get(), base::Format("x{0:n0}", 1));
  ScreenKit::SetText(textHero.Get(), base::Format("x{0:n0}", row->hero_5));
  // The discount is a fraction and the percent sign is a label of its own: 0.8 is written as "80".
  ScreenKit::SetText(textDiscount.Get(), base::Format("{0:n0}", row->discount * 100.0f));
  const PurchaseManager* store = PurchaseManager::Instance();
  ScreenKit::SetText(textPrice.Get(), store ? store->GetProductPrice(static_cast<ProductID>(row->pid))
                                            : std::string(PurchaseManager::NO_PRICE));
  ScreenKit::SetText(textMileage.Get(), base::Format("+{0}", row->m_point));
  // A cell exists only if Build was given data with this item, so the ref is tested as well as the
  // id.
  if (row->weapon_id > 0 && weaponRewardUI) {
    const RewardData weapon(eRewardType::EQUIP, row->weapon_id, 1);
    weaponRewardUI->SetData(&weapon);
  }
  if (row->ring_id > 0 && ringRewardUI) {
    const RewardData ring(eRewardType::EQUIP, row->ring_id, 1);
    ringRewardUI->SetData(&ring);
  }
  if (row->hero_5 > 0 && heroRewardUI) {
    const RewardData hero(eRewardType::HERO, -1, row->hero_5);
    heroRewardUI->SetData(&hero);
  }
  // A caller may set rtShopContent to a larger area beforehand; otherwise the row rebuilds its own
  // rectangle. The rebuild comes last so that it measures the new texts.
  if (!rtShopContent) rtShopContent = Ref<engine::RectTransform>(engine::RectTransform::Of(GetNode()));
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rtShopContent.Get());
}

void LobbyShopPackageItem::BuyItem() {
  PurchaseManager* store = PurchaseManager::Instance();
  if (!store || !data) return;
  Ref<LobbyShopPackageItem> self(this);
  // The purchase ends in a callback, possibly after the row is gone, so the row is reached through
  // a Ref and rewarded only on success.
  store->BuyItem(static_cast<ProductID>(data->pid), [self](bool isSuccess, const std::string&) {
    if (LobbyShopPackageItem* item = self.Get(); item && isSuccess) item->OnPurchased();
  });
}

void LobbyShopPackageItem::OnPurchased() {
  DataManager* dm = DataManager::Instance();
  RewardManager* rewards = RewardManager::Instance();
  if (!data || !dm || !rewards) return;
  // The rewards are worked out once, and the same list is shown and saved, so the popup matches
  // what the player keeps.
  std::vector<RewardData> list = rewards->GetRewardPackage(*data);
  PopupOpener::ShowRewards(list, eRewardLocation::NONE);
  dm->AddMileage(data->m_point);
  rewards->SaveRewards(list);
  // Saving comes after both the mileage and the rewards, so one save holds the whole package.
  dm->SaveData(eDataType::All);
  if (LobbyTop* top = LobbyUI::Top()) top->Refresh();
  if (LobbyUI* lobby = LobbyUI::Instance()) lobby->Refresh(eLobbyTabType::SHOP, false);
}

void LobbyShopPackageItem::OnClickBuyItem() {
  BuyItem();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}

// Moves the refs of a cloned row to the clone's own children. The text refs go through one list,
// so a new label has to be added to it; the ids, flags and package copy are plain values and need
// nothing.
void LobbyShopPackageItem::RemapRefs(const engine::CloneMap& map) {
  for (Ref<Text>* r : {&textTitle, &textDesc, &textJewel, &textCoin, &textStone, &textOre, &textWeapon, &textRing,
                       &textHero, &textPrice, &textDiscount, &textMileage}) {
    map.Remap(*r);
  }
  map.Remap(weaponRewardUI);
  map.Remap(ringRewardUI);
  map.Remap(heroRewardUI);
  map.Remap(rtShopContent);
}
