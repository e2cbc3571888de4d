// The knights tab's deck and hero list: changes saved at once with the user and hero
// categories, the running battle and the main panel following the deck, slot 0 kept for the
// title hero, the list order, the lock labels and the red dots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleController.h"
#include "battle/InGameManager.h"
#include "data/DataManager.h"
#include "data/Util.h"
#include "data/records/HeroData.h"
#include "data/records/UserData.h"
#include "screen/hud/IGCard.h"
#include "screen/knights/LobbyKnightCell.h"
#include "tests/knights/KnightsGame.h"

namespace {

constexpr int32_t kTitle = LobbyTabKnightsContent::TITLE_HERO_ID;

// The party level whose row opens three slots, and the one that opens four.
constexpr int32_t kThreeSlotsLevel = 5;
constexpr int32_t kFourSlotsLevel = 9;

// The hero shown by the main panel's skill card of deck slot `slot`, or -1.
int32_t MainCardHero(KnightsGame& game, int32_t slot) {
  engine::Node* node = game.GetEngine().FindByPath("Lobby/Main/Cards/" + std::to_string(slot));
  const IGCard* card = node ? node->GetComponent<IGCard>() : nullptr;
  return card && card->Data() ? card->Data()->id : -1;
}

}  // namespace

// Use, replace, append, swap and the refused move onto an empty slot, as one table of taps.
TEST(KnightsTabTest, DeckChangesSaveAtOnceAndReachTheBattleAndTheMainPanel) {
  KnightsGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  DataManager::User()->level = kThreeSlotsLevel;
  for (int32_t id : {10002, 10003, 10004}) KnightsGame::Own(id);
  ASSERT_NO_FATAL_FAILURE(game.OpenTab());
  struct Step {
    int32_t hero;
    const char* button;  // the cell's Use or Change
    int32_t slot;
    std::vector<int32_t> deck;  // after the tap
    bool saved;
    int32_t partyLevel;  // set before the step
  };
  const Step steps[] = {
      {10002, "Use", 2, {kTitle, 10002}, true, kThreeSlotsLevel},  // an empty open slot appends
      {10003, "Use", 1, {kTitle, 10003}, true, kThreeSlotsLevel},  // the hero there leaves
      {10002, "Use", 2, {kTitle, 10003, 10002}, true, kThreeSlotsLevel},
      {10002, "Change", 1, {kTitle, 10002, 10003}, true, kThreeSlotsLevel},  // two deck heroes swap
      {10003, "Change", 3, {kTitle, 10002, 10003}, false, kFourSlotsLevel},  // onto an empty slot
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::to_string(step.hero) + " to " + std::to_string(step.slot));
    DataManager::User()->level = step.partyLevel;
    KnightsGame::SetGuide(LobbyTabKnightsContent::UNLOCK_GUIDE_MISSION);
    KnightsGame::Tab()->InitData();
    const int32_t guideCount = DataManager::User()->guideMission->c;
    ASSERT_TRUE(game.Settle());
    const size_t saves = game.Saves();
    ASSERT_TRUE(game.Press(game.Cell(step.hero) + "/" + step.button));
    EXPECT_TRUE(game.ShownUnder("ChangeDimmed"));
    EXPECT_TRUE(game.ShownUnder("Cancel"));
    EXPECT_FALSE(game.ShownUnder("Deck/0/Arrow"));  // the title hero's slot is never a target
    EXPECT_TRUE(game.ShownUnder("Deck/1/Arrow"));
    EXPECT_FALSE(game.ShownUnder("Deck/" + std::to_string(step.partyLevel == kThreeSlotsLevel ? 3 : 4) + "/Arrow"));
    ASSERT_TRUE(game.Press("Deck/" + std::to_string(step.slot)));
    EXPECT_FALSE(game.ShownUnder("ChangeDimmed"));
    EXPECT_FALSE(game.ShownUnder("Deck/1/Arrow"));
    EXPECT_EQ(KnightsGame::Deck(), step.deck);
    ASSERT_TRUE(game.Settle());
    if (step.saved) {
      ASSERT_EQ(game.Saves(), saves + 1);
      EXPECT_EQ(SavedCategories(game.LastSave()), (std::vector<std::string>{"user", "hero"}));
      EXPECT_EQ(DataManager::User()->guideMission->c, guideCount + 1);
      EXPECT_TRUE(game.Toast().empty()) << game.Toast();
    } else {
      EXPECT_EQ(game.Saves(), saves);
      EXPECT_EQ(DataManager::User()->guideMission->c, guideCount);
      EXPECT_EQ(game.Toast(), TitleGame::Text(LanguageID::MSG_CANT_MOVE_TO_EMPTY_SLOTS));
    }
    // The battle fights with the deck and the main panel shows it, slot by slot.
    BattleController* battle = InGameManager::Battle();
    ASSERT_NE(battle, nullptr);
    for (size_t i = 1; i < step.deck.size(); ++i) {
      EXPECT_NE(battle->FindHero(step.deck[i]), nullptr) << step.deck[i];
      EXPECT_EQ(MainCardHero(game, static_cast<int32_t>(i)), step.deck[i]);
    }
    game.StepSeconds(1.0);
  }
  EXPECT_FALSE(KnightsGame::Tab()->isSaveNeed);  // deck changes never wait for the close
}

// Slot 0 keeps the title hero: no arrow, a tap opens its hero panel, a direct change is refused;
// the cancel button ends a pending change with nothing changed.
TEST(KnightsTabTest, SlotZeroKeepsTheTitleHeroAndCancelChangesNothing) {
  KnightsGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  KnightsGame::Own(10002);
  ASSERT_NO_FATAL_FAILURE(game.OpenTab());
  ASSERT_TRUE(game.Settle());
  const size_t saves = game.Saves();
  const std::vector<int32_t> deck = KnightsGame::Deck();
  ASSERT_EQ(deck, std::vector<int32_t>{kTitle});

  ASSERT_TRUE(game.Press(game.Cell(10002) + "/Use"));
  EXPECT_FALSE(game.ShownUnder("Deck/0/Arrow"));
  KnightsGame::Tab()->ChangeDeckHero(0);
  EXPECT_EQ(KnightsGame::Deck(), deck);
  ASSERT_TRUE(game.Press("Cancel"));
  EXPECT_FALSE(game.ShownUnder("ChangeDimmed"));
  EXPECT_FALSE(game.ShownUnder("Cancel"));
  EXPECT_FALSE(game.ShownUnder("Deck/1/Arrow"));
  EXPECT_EQ(KnightsGame::Tab()->changeHeroID, -1);

  // The title hero has no cell; its slot opens its hero panel.
  EXPECT_EQ(game.GetEngine().FindByPath(std::string(KnightsGame::kTab) + "/" + game.Cell(kTitle)), nullptr);
  ASSERT_TRUE(game.Press("Deck/0"));
  EXPECT_TRUE(game.ShownUnder("HeroInfo"));
  EXPECT_EQ(KnightsGame::Tab()->selectedHeroID, kTitle);
  ASSERT_TRUE(game.Press("HeroInfo/Close"));
  EXPECT_FALSE(game.ShownUnder("HeroInfo"));
  ASSERT_TRUE(game.Settle());
  EXPECT_EQ(game.Saves(), saves);
  EXPECT_EQ(KnightsGame::Deck(), deck);
}

// The list: deck heroes in slot order, then owned heroes, then the rest, each in the order of
// the hero list; the locked slots name the level that opens them; a hero not owned cannot open
// the panel; a new hero's dot goes once its panel is opened.
TEST(KnightsTabTest, ListOrderLocksAndDots) {
  KnightsGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  DataManager::User()->level = kThreeSlotsLevel;
  for (int32_t id : {10003, 10004, 10006}) KnightsGame::Own(id);
  DataManager::User()->deck = {kTitle, 10004};
  KnightsGame::Hero(10006).isNew = true;
  ASSERT_NO_FATAL_FAILURE(game.OpenTab());

  std::vector<int32_t> expected = {10004};
  for (bool owned : {true, false}) {
    for (const HeroData& hero : *DataManager::HeroList()) {
      if (hero.id != kTitle && hero.id != 10004 && (hero.star > 0) == owned) expected.push_back(hero.id);
    }
  }
  std::vector<int32_t> shown;
  for (const auto& cell : KnightsGame::Tab()->listCell) shown.push_back(cell->heroID);
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(shown.size(), DataManager::HeroList()->size() - 1);
  EXPECT_TRUE(game.ShownUnder(game.Cell(10004) + "/Change"));
  EXPECT_FALSE(game.ShownUnder(game.Cell(10004) + "/Use"));
  EXPECT_TRUE(game.ShownUnder(game.Cell(10003) + "/Use"));

  EXPECT_FALSE(game.ShownUnder("Deck/2/Lock"));
  EXPECT_TRUE(game.ShownUnder("Deck/3/Lock"));
  EXPECT_EQ(game.TextUnder("Deck/3/Lock/Text"), "LV.9");
  EXPECT_EQ(game.TextUnder("Stone/Value"), Util::GetConvertUnit(DataManager::Stone()));

  const int32_t notOwned = expected.back();
  ASSERT_TRUE(game.GetEngine().FindByPath(std::string(KnightsGame::kTab) + "/" + game.Cell(notOwned)));
  KnightsGame::Tab()->listCell.back()->OnClickHeroInfo();
  EXPECT_EQ(game.Toast(), TitleGame::Text(LanguageID::MSG_NOT_OWNED_HERO));
  EXPECT_FALSE(game.ShownUnder("HeroInfo"));

  EXPECT_TRUE(game.ShownUnder(game.Cell(10006) + "/Card/RedDot"));
  EXPECT_TRUE(game.IsActive("Lobby/TabBar/Knights/RedDot"));
  ASSERT_TRUE(game.Press(game.Cell(10006)));
  EXPECT_FALSE(KnightsGame::Hero(10006).isNew);
  EXPECT_FALSE(game.ShownUnder(game.Cell(10006) + "/Card/RedDot"));
  // A new account's title hero is new too; it has no cell, and opening it from its slot counts.
  ASSERT_TRUE(KnightsGame::Hero(kTitle).isNew);
  EXPECT_TRUE(game.IsActive("Lobby/TabBar/Knights/RedDot"));
  ASSERT_TRUE(game.Press("HeroInfo/Close"));
  ASSERT_TRUE(game.Press("Deck/0"));
  EXPECT_FALSE(KnightsGame::Hero(kTitle).isNew);
  EXPECT_FALSE(game.IsActive("Lobby/TabBar/Knights/RedDot"));

  // A hero at the top star shows no dot, whatever its experience and the stones.
  HeroData& top = KnightsGame::Own(10003, HeroData::MaxStar());
  top.exp = 1000000;
  KnightsGame::SetStone(100000000);
  KnightsGame::Tab()->UpdateNoti();
  LobbyUI::Instance()->UpdateRedDot();
  EXPECT_FALSE(game.ShownUnder(game.Cell(10003) + "/Card/RedDot"));
  EXPECT_FALSE(game.IsActive("Lobby/TabBar/Knights/RedDot"));
}
