#pragma once
// The summon tab's panel: three pages behind a strip of sub-tabs (heroes 0, equipment 1, books 2;
// the books button shows once the stage passes the book opening stage). The hero and equipment
// pages show each kind's chest level with the progress towards the next one; every page holds
// the summon rows of its chests, bound in the Shop table's order of chest rows. The open sub-tab
// is kept while the panel is closed. Summons save at once (see LobbyShopChestItem).
//
//   Lobby/Panels/Summon/Tabs/<Hero|Equip|Book>               the sub-tab buttons
//   Lobby/Panels/Summon/<Hero|Equip|Book>/Rows/Viewport/Content/<kind>/<0|1|2>/Buy
//                                                          kind: Hero, Weapon, Ring, Glove, Shoe, Belt, Book
#include <vector>

#include "data/eDataType.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "screen/lobby/LobbyTabContentBase.h"

class LobbyShopChestItem;
class UETabButton;

class LobbyTabSummonContent : public LobbyTabContentBase {
  ENGINE_COMPONENT(LobbyTabSummonContent)

 public:
  static constexpr int32_t HERO_TAB = 0;
  static constexpr int32_t EQUIP_TAB = 1;
  static constexpr int32_t BOOK_TAB = 2;

  engine::Ref<UETabButton> tabHero, tabEquip, tabBook;
  engine::Ref<engine::Node> goHeroContent, goEquipContent, goBookContent;
  engine::Ref<engine::Text> textSummonHeroLv, textSummonWeaponLv, textSummonRingLv, textSummonGloveLv,
      textSummonShoeLv, textSummonBeltLv;
  engine::Ref<engine::Text> textSummonHeroExp, textSummonWeaponExp, textSummonRingExp, textSummonGloveExp,
      textSummonShoeExp, textSummonBeltExp;
  engine::Ref<engine::Image> iamgeSummonHeroLv, iamgeSummonWeaponLv, iamgeSummonRingLv, iamgeSummonGloveLv,
      iamgeSummonShoeLv, iamgeSummonBeltLv;
  std::vector<engine::Ref<LobbyShopChestItem>> listChestItem;
  int32_t activeTabIdx = HERO_TAB;

  // Adds the panel to `panel` (the lobby's panel frame) with its pages and rows.
  static LobbyTabSummonContent* Build(engine::Node* panel);

  int32_t SaveMask() const override { return eDataType::User | eDataType::Hero | eDataType::Time | eDataType::Equip | eDataType::Quest | eDataType::Book; }
  void Show() override;
  void UpdateData() override { UpdateSummonContent(); }
  void OnClickTab(int32_t idx) override;
  void InitData();
  void UpdateSummonContent();

  void RemapRefs(const engine::CloneMap& map) override;
};
