/*
 * Builds the shop panel and fills it from the Shop table and the user's record. Build makes the
 * four pages and their rows once and keeps Refs to the parts that are drawn again later. Show and
 * OnClickTab set activeTabIdx and then call InitData, which opens the matching page and refreshes
 * the rows of all four, so a hidden page is as current as the open one. Rows get their data in
 * different ways: goods by their order in the table, special offers by product id, while packages
 * and mileage rows are told at Build what they stand for.
 */
#include "screen/lobby/LobbyTabShopContent.h"

#include <string>

#include "data/DataManager.h"
#include "data/SoundManager.h"
#include "data/SpecDataManager.h"
#include "data/Util.h"
#include "data/records/UserData.h"
#include "engine/Node.h"
#include "screen/ScreenKit.h"
#include "screen/shop/LobbyShopAdFreeItem.h"
#include "screen/shop/LobbyShopAwakenAutoItem.h"
#include "screen/shop/LobbyShopBoostItem.h"
#include "screen/shop/LobbyShopJewelItem.h"
#include "screen/shop/LobbyShopMileageItem.h"
#include "screen/shop/LobbyShopPackageItem.h"
#include "screen/shop/LobbyShopPackageStageItem.h"
#include "screen/shop/LobbyShopStoneItem.h"
#include "screen/shop/ShopRowKit.h"
#include "ui_toolkit/UETabButton.h"

using engine::Node;
using engine::Ref;

namespace {

// Measured from the panel's top edge, because Page anchors at the top centre. The tab strip sits
// at -84, so the pages hang below it.
constexpr float kPageTop = -150.0f;
constexpr engine::Vector2 kPageSize{700, 620};
// Rows in each goods column. UpdateGoodsContent has no place for table rows past this number, so a
// longer table needs a larger value and a tighter layout.
constexpr int kGoodsRows = 7;

// The package page's rows, top to bottom: the product, the product that must be bought first,
// and whether it sells once a day or only once.
struct PackageRow {
  ProductID product;
  ProductID condition;
  bool onceDay;
  bool onlyOne;
};
// Array order is page order. The growth packages form a chain in which each names the one before
// it: growth_3 asks for growth_2, which asks for growth_1, which asks for nothing. Each row sets
// exactly one of the two flags.
constexpr PackageRow kPackages[] = {
    {ProductID::tv_package_start, ProductID::None, false, true},
    {ProductID::tv_package_daily, ProductID::None, true, false},
    {ProductID::tv_package_legend_weapon, ProductID::None, false, true},
    {ProductID::tv_package_legend_ring, ProductID::None, false, true},
    {ProductID::tv_package_legend_hero, ProductID::None, false, true},
    {ProductID::tv_package_legend_hero_growth_1, ProductID::None, false, true},
    {ProductID::tv_package_legend_hero_growth_2, ProductID::tv_package_legend_hero_growth_1, false, true},
    {ProductID::tv_package_legend_hero_growth_3, ProductID::tv_package_legend_hero_growth_2, false, true},
    {ProductID::tv_package_legend_hero_growth_4, ProductID::tv_package_legend_hero_growth_3, false, true},
};
constexpr ProductID kStagePackages[] = {ProductID::tv_stage_attainment_1, ProductID::tv_stage_attainment_2};

struct MileageRow {
  eMileageType type;
  const char* name;
};
// The name becomes the row's node name and so part of its path; the type tells the row which
// exchange it is.
constexpr MileageRow kMileageRows[] = {
    {eMileageType::GOLD, "Gold"},   {eMileageType::SCROLL, "Scroll"}, {eMileageType::ORE, "Ore"},
    {eMileageType::STONE, "Stone"}, {eMileageType::TORCH, "Torch"},   {eMileageType::HERO_LEGEND, "HeroLegend"},
};

Node* Page(Node* panel, const char* name) {
  return ScreenKit::Anchored(panel, name, {0.5f, 1}, {0, kPageTop}, kPageSize);
}

}  // namespace

LobbyTabShopContent* LobbyTabShopContent::Build(Node* panel) {
  auto* shop = panel->AddComponent<LobbyTabShopContent>();
  std::vector<UETabButton*> tabs = ShopRowKit::TabStrip(
      panel, {"Package", "Special", "Goods", "Mileage"},
      {LanguageID::SHOP_PACKAGE_TITLE, LanguageID::SHOP_SPECIAL_TITLE, LanguageID::SHOP_GOODS_TITLE,
       LanguageID::COMMON_MILEAGE_SHOP},
      -84, 700);
  Ref<LobbyTabShopContent> self(shop);
  for (UETabButton* tab : tabs) {
    // The handler holds a Ref, not the raw pointer, and resolves it at each click, so a click that
    // finds no panel does nothing.
    tab->onTab.Add([self](int32_t idx) {
      if (LobbyTabShopContent* s = self.Get()) s->OnClickTab(idx);
    });
  }
  // The names and titles handed to TabStrip must stand in the order of these constants, or a
  // button would be stored under another page's field.
  shop->tabPackage = Ref<UETabButton>(tabs[PACKAGE_TAB]);
  shop->tabSpecial = Ref<UETabButton>(tabs[SPECIAL_TAB]);
  shop->tabGoods = Ref<UETabButton>(tabs[GOODS_TAB]);
  shop->tabMileage = Ref<UETabButton>(tabs[MILEAGE_TAB]);

  // Packages: one scrolling column.
  Node* packagePage = Page(panel, "Package");
  shop->goPackageContent = Ref<Node>(packagePage);
  Node* packageRows = ShopRowKit::ScrollList(packagePage, "Rows", {}, kPageSize, 8);
  const SpecDataManager& spec = SpecDataManager::Current();
  for (const PackageRow& row : kPackages) {
    LobbyShopPackageItem* item = LobbyShopPackageItem::Build(
        packageRows, base::EnumName(row.product), row.product, spec.GetPackageMetaData(static_cast<int32_t>(row.product)));
    // Condition and limits are set on the finished item. The panel calls Init on it later, from
    // UpdatePackageContent, when these fields are in place.
    item->conditionID = row.condition;
    item->isOnceDay = row.onceDay;
    item->isOnlyOne = row.onlyOne;
    shop->listPackageItem.emplace_back(item);
  }
  for (ProductID product : kStagePackages) {
    // Stage packages join the same list as the ordinary ones, so one loop in UpdatePackageContent
    // initialises both kinds.
    shop->listPackageItem.emplace_back(LobbyShopPackageStageItem::Build(packageRows, base::EnumName(product), product));
  }

  // Special offers: three rows.
  Node* specialPage = Page(panel, "Special");
  shop->goSpecialContent = Ref<Node>(specialPage);
  // The three offers get fields of their own, not a list, because UpdateSpecialContent picks them
  // by product id and not by position.
  shop->adFreeItem = Ref<LobbyShopAdFreeItem>(LobbyShopSpecialItem::Build<LobbyShopAdFreeItem>(
      specialPage, "AdFree", {0, 200}, LanguageID::SHOP_NAME_AD_REMOVE, "icon_ad_free"));
  shop->awakenAutoItem = Ref<LobbyShopAwakenAutoItem>(LobbyShopSpecialItem::Build<LobbyShopAwakenAutoItem>(
      specialPage, "AwakenAuto", {0, 20}, LanguageID::SHOP_NAME_AWAKEN_AUTO, "icon_awaken"));
  shop->boostItem = Ref<LobbyShopBoostItem>(LobbyShopSpecialItem::Build<LobbyShopBoostItem>(
      specialPage, "Boost", {0, -160}, LanguageID::SHOP_NAME_BOOST_30_DAYS, "icon_boost"));

  // Goods: jewels on the left, stones on the right.
  Node* goodsPage = Page(panel, "Goods");
  shop->goGoodsContent = Ref<Node>(goodsPage);
  for (int i = 0; i < kGoodsRows; ++i) {
    // Both columns share the row's y: row 0 is at 266, row 1 at 178 and row 6 at -262. Creation
    // order matters, since table rows are bound by index.
    const float y = 266.0f - 88.0f * static_cast<float>(i);
    shop->listGoodsJewelItem.emplace_back(
        LobbyShopJewelItem::Build(goodsPage, "Jewel" + std::to_string(i), {-175, y}));
    shop->listGoodsStoneItem.emplace_back(
        LobbyShopStoneItem::Build(goodsPage, "Stone" + std::to_string(i), {175, y}));
  }

  // Mileage exchange: the balance, then one row per exchange.
  Node* mileagePage = Page(panel, "Mileage");
  shop->goMileageContent = Ref<Node>(mileagePage);
  Node* balance = ScreenKit::Rect(mileagePage, "Balance", {0, 282}, {680, 48});
  ScreenKit::SetText(
      ScreenKit::Label(balance, "Title", {-150, 0}, {360, 40}, 26, ScreenKit::kText, engine::TextAnchor::MiddleLeft),
      LanguageID::COMMON_MILEAGE);
  ScreenKit::Icon(balance, "Icon", "ui", "icon_mileage", {150, 0}, {36, 36});
  shop->textUserMileage = Ref<engine::Text>(
      ScreenKit::Label(balance, "Value", {250, 0}, {160, 40}, 28, ScreenKit::kGold, engine::TextAnchor::MiddleLeft));
  for (size_t i = 0; i < std::size(kMileageRows); ++i) {
    // Steps of 92 downwards from 206 put the sixth row at -254, still within a page whose lower
    // edge is at -310.
    const float y = 206.0f - 92.0f * static_cast<float>(i);
    shop->listMileageItem.emplace_back(
        LobbyShopMileageItem::Build(mileagePage, kMileageRows[i].name, {0, y}, kMileageRows[i].type));
  }
  return shop;
}

// The tab must be set before InitData, because UpdateTab reads it to choose the page.
void LobbyTabShopContent::Show() {
  LobbyTabContentBase::Show();
  activeTabIdx = PACKAGE_TAB;
  InitData();
}

// The index must be 0 to 3; another value matches no page and would leave all four hidden.
void LobbyTabShopContent::OnClickTab(int32_t idx) {
  activeTabIdx = idx;
  InitData();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}

// UpdateData runs this too. It leaves activeTabIdx alone, so such a refresh keeps the player on
// the open page.
void LobbyTabShopContent::InitData() {
  UpdateTab();
  UpdateGoodsContent();
  UpdatePackageContent();
  UpdateSpecialContent();
  UpdateMileageItem();
}

void LobbyTabShopContent::UpdateTab() {
  // Position in this array is the tab index, so the pairs must follow the order of the tab
  // constants.
  const struct {
    Ref<UETabButton>* tab;
    Ref<Node>* page;
  } pages[] = {{&tabPackage, &goPackageContent},
               {&tabSpecial, &goSpecialContent},
               {&tabGoods, &goGoodsContent},
               {&tabMileage, &goMileageContent}};
  for (int32_t i = 0; i < static_cast<int32_t>(std::size(pages)); ++i) {
    if (UETabButton* tab = pages[i].tab->Get()) tab->SetSelected(i == activeTabIdx);
    ScreenKit::SetActive(pages[i].page->Get(), i == activeTabIdx);
  }
}

// Two cursors walk the rows while the table is read once. Table rows of JEWEL, STONE, JEWEL go to
// Jewel0, Stone0 and Jewel1. A cursor moves on even when its Ref is empty, so later rows keep
// their places. Rows the table does not reach keep what they showed before.
void LobbyTabShopContent::UpdateGoodsContent() {
  size_t jewel = 0;
  size_t stone = 0;
  for (const ShopMetaData& row : SpecDataManager::Current().Shop()) {
    if (row.reward_type == eRewardType::JEWEL && jewel < listGoodsJewelItem.size()) {
      if (LobbyShopJewelItem* item = listGoodsJewelItem[jewel].Get()) item->SetData(row);
      ++jewel;
    } else if (row.reward_type == eRewardType::STONE && stone < listGoodsStoneItem.size()) {
      if (LobbyShopStoneItem* item = listGoodsStoneItem[stone].Get()) item->SetData(row);
      ++stone;
    }
  }
}

void LobbyTabShopContent::UpdatePackageContent() {
  for (auto& row : listPackageItem) {
    if (LobbyShopPackageItem* item = row.Get()) item->Init();
  }
}

void LobbyTabShopContent::UpdateSpecialContent() {
  for (const ShopMetaData& row : SpecDataManager::Current().Shop()) {
    // Stays null for the table's other products, which are then passed over. An offer missing from
    // the table is simply not updated.
    LobbyShopSpecialItem* item = nullptr;
    switch (static_cast<ProductID>(row.id)) {
      case ProductID::tv_ad_free: item = adFreeItem.Get(); break;
      case ProductID::tv_awaken_auto: item = awakenAutoItem.Get(); break;
      case ProductID::tv_boost_30_days: item = boostItem.Get(); break;
      default: break;
    }
    if (item) item->SetData(row);
  }
}

void LobbyTabShopContent::UpdateMileageItem() {
  // Without a user the balance reads as zero, but the exchange rows are still refreshed.
  const UserData* user = DataManager::User();
  ScreenKit::SetText(textUserMileage.Get(), Util::GetConvertUnit(user ? user->mileage : 0));
  for (auto& row : listMileageItem) {
    if (LobbyShopMileageItem* item = row.Get()) item->SetData();
  }
}

// Passes every Ref of the panel, those inside the lists included, through the clone map. A Ref
// member added to the class needs a line here as well.
void LobbyTabShopContent::RemapRefs(const engine::CloneMap& map) {
  map.Remap(tabGoods);
  map.Remap(tabPackage);
  map.Remap(tabSpecial);
  map.Remap(tabMileage);
  map.Remap(goGoodsContent);
  map.Remap(goPackageContent);
  map.Remap(goSpecialContent);
  map.Remap(goMileageContent);
  for (auto& item : listGoodsJewelItem) map.Remap(item);
  for (auto& item : listGoodsStoneItem) map.Remap(item);
  map.Remap(adFreeItem);
  map.Remap(awakenAutoItem);
  map.Remap(boostItem);
  for (auto& item : listPackageItem) map.Remap(item);
  map.Remap(textUserMileage);
  for (auto& item : listMileageItem) map.Remap(item);
}
