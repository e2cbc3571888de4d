// The relic tab as a player meets it: book draws with their chance (saved at once), the order of
// the rows, rune upgrades, set-bonus releases, the lock covers and the lobby's jumps to a sub-tab.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Random.h"
#include "data/DataManager.h"
#include "data/records/BookData.h"
#include "data/records/EquipData.h"
#include "data/records/RuneData.h"
#include "data/records/SetBonusData.h"
#include "data/spec/EquipMetaData.h"
#include "data/spec/RuneCostMetaData.h"
#include "data/spec/SetBonusMetaData.h"
#include "engine/Node.h"
#include "screen/lobby/LobbyTabRelicContent.h"
#include "screen/relic/SynergyContentItem.h"
#include "tests/relic/RelicGame.h"

namespace {

constexpr const char* kBooks = "Lobby/Panels/Relic/Book/List/Viewport/Content";
constexpr const char* kRunes = "Lobby/Panels/Relic/Rune/List/Viewport/Content";
constexpr const char* kSynergies = "Lobby/Panels/Relic/Synergy/List/Viewport/Content";

std::vector<std::string> RowOrder(RelicGame& game, const char* content) {
  std::vector<std::string> names;
  engine::Node* node = game.GetEngine().FindByPath(content);
  for (size_t i = 0; node && i < node->ChildCount(); ++i) names.push_back(node->GetChild(i)->name);
  return names;
}

// A seed whose first gameplay draw of 0 to 99 is at least `least`.
uint64_t SeedDrawingAtLeast(int least) {
  uint64_t seed = 1;
  while (base::Random(seed).Range(0, 100) < least) ++seed;
  return seed;
}

LobbyTabRelicContent* Relic() { return LobbyUI::Content<LobbyTabRelicContent>(eLobbyTabType::RELIC); }

}  // namespace

TEST(RelicTabTest, BookDrawsAreSavedAtOnceAndRowsWithCopiesComeFirst) {
  RelicGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  std::vector<BookData>& books = *DataManager::Book();
  ASSERT_GE(books.size(), 4u);
  for (BookData& b : books) b.count = 0;
  books[2].count = 2;
  books[3].count = 1;
  const std::string second = "Book" + std::to_string(books[2].id);
  const std::string third = "Book" + std::to_string(books[3].id);
  game.Press("Lobby/TabBar/Relic");
  EXPECT_EQ(LobbyUI::ActiveTab(), eLobbyTabType::RELIC);
  EXPECT_TRUE(game.IsActive("Lobby/Panels/Relic/Book"));
  EXPECT_FALSE(game.IsActive("Lobby/Panels/Relic/Book/Lock"));
  EXPECT_TRUE(game.IsActive("Lobby/Panels/Relic/Tab0/Noti"));
  std::vector<std::string> order = RowOrder(game, kBooks);
  ASSERT_EQ(order.size(), books.size());
  EXPECT_EQ(order[0], second);
  EXPECT_EQ(order[1], third);
  EXPECT_EQ(order[2], "Book" + std::to_string(books[0].id)) << "the rest keep the list order";
  EXPECT_EQ(game.TextAt(std::string(kBooks) + "/" + second + "/Level"), "Lv. 0");
  ASSERT_TRUE(game.Screenshot("relic_books"));

  // Level 0 always succeeds; at level 99 (1 %) a draw of 2 or more fails. Each draw is saved
  // at once with the panel's categories, and the copy is spent either way.
  struct Draw {
    int32_t level;
    bool success;
  };
  for (const Draw& draw : {Draw{0, true}, Draw{99, false}}) {
    SCOPED_TRACE(draw.level);
    books[2].lv = draw.level;
    const int32_t copies = books[2].count;
    ASSERT_TRUE(game.Settle());
    const size_t saves = game.Saves();
    base::Random::Gameplay().Seed(SeedDrawingAtLeast(2));
    ASSERT_TRUE(game.Click(std::string(kBooks) + "/" + second + "/Upgrade"));
    EXPECT_EQ(books[2].lv, draw.level + (draw.success ? 1 : 0));
    EXPECT_EQ(books[2].count, copies - 1);
    EXPECT_EQ(game.Toast(),
              TitleGame::Text(draw.success ? LanguageID::MSG_BOOK_UPGRADE_SUCCESS : LanguageID::MSG_BOOK_UPGRADE_FAIL));
    ASSERT_TRUE(game.Settle());
    ASSERT_EQ(game.Saves(), saves + 1);
    EXPECT_NE(game.LastSave().find("\"book\""), std::string::npos);
    EXPECT_NE(game.LastSave().find("\"setBonus\""), std::string::npos);
    EXPECT_FALSE(Relic()->isSaveNeed) << "nothing left for the close to save";
  }
  // The last copy is spent: the row moves below the one that still has a copy.
  order = RowOrder(game, kBooks);
  EXPECT_EQ(order[0], third);
  EXPECT_EQ(order[1], "Book" + std::to_string(books[0].id));
  EXPECT_EQ(order[3], second) << "back among the rows without copies, in list order";
  ASSERT_TRUE(game.Settle());
  const size_t saves = game.Saves();
  game.Press("Lobby/TabBar/Relic");
  ASSERT_TRUE(game.Settle());
  EXPECT_EQ(game.Saves(), saves) << "closing after saved draws sends nothing more";

  // A book at its top level refuses with copies left.
  books[3].lv = 100;
  game.Press("Lobby/TabBar/Relic");
  ASSERT_TRUE(game.Click(std::string(kBooks) + "/" + third + "/Upgrade"));
  EXPECT_EQ(game.Toast(), TitleGame::Text(LanguageID::MSG_MAX_LEVEL));
  EXPECT_EQ(books[3].count, 1);
  EXPECT_EQ(game.TextAt(std::string(kBooks) + "/" + third + "/NextStat"), "");
  EXPECT_FALSE(game.IsActive(std::string(kBooks) + "/" + third + "/Arrow"));

  // The lock covers: at the opening stage the page is still locked, one stage above it opens.
  const int32_t open = DataManager::Instance()->GetIntConfig(ConfigType::book_open_stage);
  DataManager::User()->stage = open;
  Relic()->Refresh();
  EXPECT_TRUE(game.IsActive("Lobby/Panels/Relic/Book/Lock"));
  EXPECT_NE(game.TextAt("Lobby/Panels/Relic/Book/Lock/Text").find(std::to_string(open)), std::string::npos);
  DataManager::User()->stage = open + 1;
  Relic()->Refresh();
  EXPECT_FALSE(game.IsActive("Lobby/Panels/Relic/Book/Lock"));
}

TEST(RelicTabTest, RuneUpgradeSpendsItsMaterialsAndASetIsReleasedOnce) {
  RelicGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  std::vector<EquipData>& equips = *DataManager::EquipList();
  auto equip = [&](int32_t id) -> EquipData& {
    for (EquipData& e : equips) {
      if (e.id == id) return e;
    }
    ADD_FAILURE() << "no equipment " << id;
    return equips.front();
  };
  RuneData* rune = nullptr;
  for (RuneData& r : *DataManager::Rune()) {
    if (r.CostMetaData() && !rune) rune = &r;
  }
  ASSERT_NE(rune, nullptr);
  const RuneCostMetaData cost = *rune->CostMetaData();
  equip(cost.equip_1st).count = cost.equip_1st_value;
  equip(cost.equip_2nd).count = cost.equip_2nd_value;
  equip(cost.equip_3rd).count = cost.equip_3rd_value + 5;
  ASSERT_TRUE(rune->CanUpgrade());
  const std::string row = std::string(kRunes) + "/Rune" + std::to_string(rune->id);

  // The lobby's jump opens the tab on the rune page; the rune with its materials comes first.
  LobbyUI::Instance()->GotoRune();
  game.StepSeconds(0.4);
  EXPECT_EQ(LobbyUI::ActiveTab(), eLobbyTabType::RELIC);
  EXPECT_TRUE(game.IsActive("Lobby/Panels/Relic/Rune"));
  EXPECT_FALSE(game.IsActive("Lobby/Panels/Relic/Book"));
  EXPECT_EQ(RowOrder(game, kRunes).front(), "Rune" + std::to_string(rune->id));
  EXPECT_EQ(game.TextAt(row + "/Need3/Amount"),
            std::to_string(cost.equip_3rd_value + 5) + "/" + std::to_string(cost.equip_3rd_value));
  EXPECT_TRUE(game.IsActive(row + "/Need3/GreenGauge"));
  EXPECT_FALSE(game.IsActive(row + "/Need3/RedGauge"));
  ASSERT_TRUE(game.Screenshot("relic_runes"));

  ASSERT_TRUE(game.Settle());
  const size_t saves = game.Saves();
  ASSERT_TRUE(game.Click(row + "/Upgrade"));
  EXPECT_EQ(rune->lv, 1);
  EXPECT_EQ(equip(cost.equip_1st).count, 0);
  EXPECT_EQ(equip(cost.equip_3rd).count, 5);
  EXPECT_TRUE(game.IsActive(row + "/UpgradeEffect"));
  EXPECT_EQ(game.TextAt(row + "/Level"), "Lv. 1");
  EXPECT_TRUE(Relic()->isSaveNeed);
  game.StepFrames(1);
  ASSERT_TRUE(game.Settle());
  EXPECT_EQ(game.Saves(), saves) << "a rune upgrade saves with the panel's close";
  game.Press("Lobby/TabBar/Relic");
  ASSERT_TRUE(game.Settle());
  ASSERT_EQ(game.Saves(), saves + 1);
  EXPECT_NE(game.LastSave().find("\"rune\""), std::string::npos);

  // A set is released once, when every item of it is owned: its jewels, the reward popup and
  // the released face.
  SetBonusData& bonus = DataManager::SetBonus()->front();
  ASSERT_NE(bonus.MetaData(), nullptr);
  SetBonusData& other = (*DataManager::SetBonus())[1];
  for (EquipData& e : equips) {
    const EquipMetaData* meta = e.MetaData();
    if (meta && meta->rarity == bonus.MetaData()->rarity && meta->grade == bonus.MetaData()->grade) e.lv = 0;
    if (meta && other.MetaData() && meta->rarity == other.MetaData()->rarity &&
        meta->grade == other.MetaData()->grade) {
      e.lv = -1;
    }
  }
  LobbyUI::Instance()->GotoSynergy();
  game.StepSeconds(0.4);
  EXPECT_TRUE(game.IsActive("Lobby/Panels/Relic/Synergy"));
  const std::string set = std::string(kSynergies) + "/Synergy" + std::to_string(bonus.id);
  const std::string unowned = std::string(kSynergies) + "/Synergy" + std::to_string(other.id);
  EXPECT_EQ(RowOrder(game, kSynergies).front(), "Synergy" + std::to_string(bonus.id));
  EXPECT_TRUE(game.IsActive(set + "/Release"));
  EXPECT_FALSE(game.IsActive(set + "/NotYet"));
  EXPECT_TRUE(game.IsActive(unowned + "/NotYet"));
  EXPECT_TRUE(game.IsActive(unowned + "/Need1/Dimmed"));
  EXPECT_EQ(game.TextAt(set + "/RewardAmount"), "x" + std::to_string(bonus.MetaData()->rwd));
  ASSERT_TRUE(game.Screenshot("relic_synergies"));
  // An incomplete set takes the tap and does nothing.
  const std::string before = RelicGame::State();
  ASSERT_TRUE(game.Click(unowned + "/NotYet"));
  EXPECT_EQ(RelicGame::State(), before);
  EXPECT_FALSE(Relic()->isSaveNeed);

  const int64_t jewels = DataManager::Jewel();
  ASSERT_TRUE(game.Click(set + "/Release"));
  EXPECT_TRUE(bonus.activated);
  EXPECT_EQ(DataManager::Jewel(), jewels + bonus.MetaData()->rwd);
  EXPECT_TRUE(TitleGame::IsShown(ePopupType::Reward));
  EXPECT_TRUE(game.IsActive(set + "/Complete"));
  EXPECT_FALSE(game.IsActive(set + "/Release"));
  EXPECT_TRUE(Relic()->isSaveNeed);
  // Released once and for all: a second release pays nothing.
  game.GetEngine().FindByPath(set)->GetComponent<SynergyContentItem>()->OnClickRelease();
  EXPECT_EQ(DataManager::Jewel(), jewels + bonus.MetaData()->rwd);

  // Back on the book page through the lobby's jump; the tab stays open.
  LobbyUI::Instance()->GotoBook();
  EXPECT_EQ(LobbyUI::ActiveTab(), eLobbyTabType::RELIC);
  EXPECT_TRUE(game.IsActive("Lobby/Panels/Relic/Book"));
  EXPECT_EQ(Relic()->activeTab, LobbyTabRelicContent::TAB_BOOK);
}
