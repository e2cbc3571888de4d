#pragma once
// The equipment tab's panel: one sub-tab per equipment type (weapon, ring, glove, shoe, belt),
// each a column of grade rows with one card per item; a card opens the equipment-info popup. The
// tab's own action is merge-all: every surplus of pieces of the open type becomes pieces of the
// next item in one pass. Changes mark the panel, which saves once when it closes.
#include <cstdint>
#include <vector>

#include "base/Event.h"
#include "data/eDataType.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "screen/lobby/LobbyTabContentBase.h"

class EquipGradeItem;
class UETabButton;

class LobbyTabEquipContent : public LobbyTabContentBase {
  ENGINE_COMPONENT(LobbyTabEquipContent)

 public:
  static constexpr int32_t TAB_COUNT = 5;

  engine::Ref<UETabButton> tabWeapon, tabRing, tabGlove, tabShoe, tabBelt;
  engine::Ref<engine::Node> goWeaponContent, goRingContent, goGloveContent, goShoeContent, goBeltContent;
  engine::Ref<engine::Node> goAllMergeButton;
  std::vector<engine::Ref<EquipGradeItem>> listWeaponGradeItem, listRingGradeItem, listGloveGradeItem,
      listShoeGradeItem, listBeltGradeItem;
  int32_t activeTab = 0;

  // Lays the panel's content out under `panel` and returns the panel's component.
  static LobbyTabEquipContent* Build(engine::Node* panel);

  int32_t SaveMask() const override {
    return eDataType::User | eDataType::Time | eDataType::Equip | eDataType::Quest | eDataType::Rune | eDataType::Book;
  }
  void Show() override;
  // Rebuilds the equipment pages.
  virtual void InitData();
  void Refresh() { InitData(); }
  void OnClickTab(int32_t tab) override;
  void OnClickAllMerge();
  // Merges every surplus of the open type; true when something merged.
  bool MergeAll();

  void RemapRefs(const engine::CloneMap& map) override;

 private:
  std::vector<base::Subscription> tabSubscriptions;
};
