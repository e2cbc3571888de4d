#pragma once
// The knights tab's panel: the stone balance, the deck row (the party level opens a number of
// slots; slot 0 always holds the title hero), the list of every other hero with the deck's heroes
// first, and the hero panel over it. A deck change is applied at once: written into the account,
// saved with the user and hero categories, and the running battle takes the new party. Growth in
// the hero panel only marks the tab, which saves once by its mask when it closes.
//
// Paths under Lobby/Panels/Knights: Deck/<slot>, List/Viewport/Content/<hero id>[/Use|/Change],
// ChangeDimmed, Cancel, HeroInfo/<Promote|Skill/Up|Own/Up|Close>.
#include <cstdint>
#include <vector>

#include "data/eDataType.h"
#include "engine/Coroutine.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "screen/lobby/LobbyTabContentBase.h"

class HeroData;
class LobbyCard;
class LobbyDeckSlot;
class LobbyKnightCell;
class LobbyKnightInfo;

class LobbyTabKnightsContent : public LobbyTabContentBase {
  ENGINE_COMPONENT(LobbyTabKnightsContent)

 public:
  static constexpr int32_t TITLE_HERO_ID = 10001;
  static constexpr int32_t TITLE_SLOT = 0;
  // The guide mission from which on the tab is open.
  static constexpr int32_t UNLOCK_GUIDE_MISSION = 10004;
  static constexpr float START_UP_WAIT = 0.5f;

  engine::Ref<engine::Text> textStone;
  engine::Ref<engine::Node> trCellParent;
  engine::Ref<LobbyCard> changeCard;
  engine::Ref<engine::Node> goChangeCancelBtn;
  engine::Ref<engine::Node> goChangeDimmed;
  engine::Ref<LobbyKnightInfo> HeroInfo;
  std::vector<engine::Ref<LobbyDeckSlot>> listDeckSlot;
  engine::Ref<engine::Node> goConfirmGuideFx;
  int32_t changeHeroID = -1;
  std::vector<int32_t> listDeck;
  std::vector<engine::Ref<LobbyKnightCell>> listCell;
  // The hero of the open hero panel (-1 for none).
  int32_t selectedHeroID = -1;

  // Fills the panel node with the tab's content and returns its component.
  static LobbyTabKnightsContent* Build(engine::Node* panel);
  // The tab is past its lock (the guide mission has reached the deck mission).
  static bool IsUnlocked();

  // Quest progress made here (promotions) is saved with the heroes.
  int32_t SaveMask() const override {
    return eDataType::User | eDataType::Hero | eDataType::Time | eDataType::Quest;
  }
  void Show() override;
  void Hide() override;
  void Refresh() { InitData(); }
  virtual void InitData();
  void UpdateNoti();
  void UpdateDeck();
  void UpdateHeroList();
  void SelectChangeHero(int32_t heroID);
  void ChangeDeckHero(int32_t deckID);
  void OnClickChangeCancel();
  // Opens the hero panel for an owned hero (nothing for none); the hero is no longer new.
  void OpenHeroInfo(HeroData* data);
  void ShowSlotGuide();
  bool IsChangePending() const;

  void Start() override {}
  void OnEnable() override;
  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  engine::Task StartUp();
  // The heroes in list order: the deck's (but the title hero) in slot order, then the owned
  // heroes, then the rest, each group in the order of the player's hero list.
  std::vector<const HeroData*> ListedHeroes() const;
  void MakeCells(const std::vector<const HeroData*>& heroes);
  int32_t OpenSlotCount() const;
  void EndChange();
  // Ends a pending deck change without placing the hero (no sound).
  void DropPendingChange();
};
