#pragma once
// The shop tab's panel: four pages behind a strip of sub-tabs (packages 0, special offers 1,
// goods 2, mileage exchange 3); every opening starts on the packages. The goods rows follow the
// Shop table's jewel and stone rows, the special offers its rows 91000 to 91002. The goods and
// store grants save everything at once; a mileage exchange marks the panel for its save on
// closing (a legendary draw saves at once).
//
//   Lobby/Panels/Shop/Tabs/<Package|Special|Goods|Mileage>   the sub-tab buttons
//   Lobby/Panels/Shop/<Package|Special|Goods|Mileage>        the pages
//   .../Goods/<Jewel|Stone><i>/Buy, .../Special/<AdFree|AwakenAuto|Boost>/Buy,
//   .../Mileage/<Gold|Scroll|Ore|Stone|Torch|HeroLegend>/Buy,
//   .../Package/Rows/Viewport/Content/<product id>/Buy (the stage packages: .../Open)
#include <vector>

#include "data/eDataType.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "screen/lobby/LobbyTabContentBase.h"

class LobbyShopAdFreeItem;
class LobbyShopAwakenAutoItem;
class LobbyShopBoostItem;
class LobbyShopJewelItem;
class LobbyShopMileageItem;
class LobbyShopPackageItem;
class LobbyShopStoneItem;
class UETabButton;

class LobbyTabShopContent : public LobbyTabContentBase {
  ENGINE_COMPONENT(LobbyTabShopContent)

 public:
  static constexpr int32_t PACKAGE_TAB = 0;
  static constexpr int32_t SPECIAL_TAB = 1;
  static constexpr int32_t GOODS_TAB = 2;
  static constexpr int32_t MILEAGE_TAB = 3;

  engine::Ref<UETabButton> tabGoods, tabPackage, tabSpecial, tabMileage;
  engine::Ref<engine::Node> goGoodsContent, goPackageContent, goSpecialContent, goMileageContent;
  std::vector<engine::Ref<LobbyShopJewelItem>> listGoodsJewelItem;
  std::vector<engine::Ref<LobbyShopStoneItem>> listGoodsStoneItem;
  engine::Ref<LobbyShopAdFreeItem> adFreeItem;
  engine::Ref<LobbyShopAwakenAutoItem> awakenAutoItem;
  engine::Ref<LobbyShopBoostItem> boostItem;
  std::vector<engine::Ref<LobbyShopPackageItem>> listPackageItem;
  engine::Ref<engine::Text> textUserMileage;
  std::vector<engine::Ref<LobbyShopMileageItem>> listMileageItem;
  int32_t activeTabIdx = PACKAGE_TAB;

  // Adds the panel to `panel` (the lobby's panel frame) with its pages and rows.
  static LobbyTabShopContent* Build(engine::Node* panel);

  int32_t SaveMask() const override { return eDataType::User | eDataType::Hero | eDataType::Time | eDataType::Equip | eDataType::Quest | eDataType::MileageShop; }
  void Show() override;
  void UpdateData() override { InitData(); }
  void OnClickTab(int32_t idx) override;
  void InitData();
  void UpdateTab();
  void UpdateGoodsContent();
  void UpdatePackageContent();
  void UpdateSpecialContent();
  void UpdateMileageItem();

  void RemapRefs(const engine::CloneMap& map) override;
};
