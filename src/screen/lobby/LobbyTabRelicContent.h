#pragma once
// The relic tab's panel: three sub-tabs (books 0, runes 1, synergies 2), each a list of one row
// per record of the player's books, runes or set bonuses, under a lock cover until the stage
// passes the sub-tab's opening stage. The rows are built on the panel's first frame and reused;
// every draw orders them (rows that can act first, creation order within each group). A book
// draw is saved at once; other upgrades and releases mark the panel, which saves on closing.
#include <cstdint>
#include <vector>

#include "data/ConfigType.h"
#include "data/eDataType.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "screen/lobby/LobbyTabContentBase.h"
#include "ui_toolkit/UETabButton.h"

class BookContentItem;
class RuneContentItem;
class SynergyContentItem;

class LobbyTabRelicContent : public LobbyTabContentBase {
  ENGINE_COMPONENT(LobbyTabRelicContent)

 public:
  static constexpr int32_t TAB_BOOK = 0;
  static constexpr int32_t TAB_RUNE = 1;
  static constexpr int32_t TAB_SYNERGY = 2;

  engine::Ref<UETabButton> tabBook, tabRune, tabSynergy;
  engine::Ref<engine::Node> goBookContent, goRuneContent, goSynergyContent;
  engine::Ref<engine::Node> goNotiBook, goNotiRune, goNotiSynergy;
  engine::Ref<engine::Node> trBookParent, goBookLock;
  engine::Ref<engine::Text> textBookLock;
  engine::Ref<engine::Node> trRuneParent, goRuneLock;
  engine::Ref<engine::Text> textRuneLock;
  engine::Ref<engine::Node> trSynergyParent, goSynergyLock;
  engine::Ref<engine::Text> textSynergyLock;
  int32_t activeTab = TAB_BOOK;
  std::vector<engine::Ref<BookContentItem>> listBookItem;
  std::vector<engine::Ref<RuneContentItem>> listRuneItem;
  std::vector<engine::Ref<SynergyContentItem>> listSynergyItem;

  // Adds the panel to the tab's panel node and lays out its sub-tabs and pages.
  static LobbyTabRelicContent* Build(engine::Node* panel);

  int32_t SaveMask() const override {
    return eDataType::User | eDataType::Time | eDataType::Equip | eDataType::Rune | eDataType::Book |
           eDataType::SetBonus;
  }
  void Show() override;
  // Redraws the panel.
  virtual void InitData();
  void Refresh() { InitData(); }
  void OnClickTab(int32_t tab) override;
  void OnClickGotoSummon();
  // Saves the panel's categories now (a drawn outcome must survive a kill of the app).
  void SaveNow();

  void Start() override;

 private:
  // Makes the rows once: in the start-up, or at the first Show when that comes first (a panel
  // built as its tab is opened).
  void BuildRows();
  bool rowsBuilt = false;
  void UpdateLock(engine::Node* lock, engine::Text* text, ConfigType openStage);
};
