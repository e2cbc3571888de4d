// The training and equipment tabs as a player meets them: a new guest enters the game scene past
// the tutorial, then the tests press the rows, the tabs and the equipment-info popup and read the
// data manager, the screen and what the devserver received.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/Format.h"
#include "base/Json.h"
#include "battle/InGameManager.h"
#include "data/ConfigType.h"
#include "data/DataManager.h"
#include "data/SpecDataManager.h"
#include "data/records/EquipData.h"
#include "data/records/HonorData.h"
#include "data/records/QuestData.h"
#include "data/records/TrainingData.h"
#include "data/records/UserData.h"
#include "data/spec/EquipMetaData.h"
#include "data/spec/HonorMetaData.h"
#include "data/spec/LevelExpMetaData.h"
#include "data/spec/QuestMetaData.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "popups/PopupEquipInfo.h"
#include "screen/lobby/LobbyTabEquipContent.h"
#include "screen/lobby/LobbyTabTrainingContent.h"
#include "screen/lobby/LobbyUI.h"
#include "tests/knights/KnightsGame.h"

namespace {

constexpr const char* kTraining = "Lobby/Panels/Training/";
constexpr const char* kEquip = "Lobby/Panels/Equip/";

class TrainGame : public KnightsGame {
 public:
  using KnightsGame::KnightsGame;
  // A new guest in the game scene, past the tutorial, at stage 40, with the battle running.
  void EnterGame() {
    ASSERT_NO_FATAL_FAILURE(KnightsGame::EnterGame());
    DataManager::User()->stage = 40;
    LobbyUI::Instance()->Refresh();
    ASSERT_TRUE(Settle());
  }
  void Open(const char* tab) {
    ASSERT_TRUE(Click(std::string("Lobby/TabBar/") + tab));
    StepSeconds(0.4);
  }
  // The saves that carry `category` (other saves, such as the day roll-over's, run meanwhile).
  size_t Saves(const std::string& category) {
    size_t n = 0;
    for (const auto& save : RequestsTo(kSave)) {
      n += save.body.find("\"category\":\"" + category + "\"") != std::string::npos ? 1 : 0;
    }
    return n;
  }
  std::string TextAt(const std::string& path) {
    engine::Node* n = GetEngine().FindByPath(path);
    auto* text = n ? n->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : std::string("<no text at " + path + ">");
  }
  static TrainingData& Line(int32_t id) {
    for (TrainingData& d : *DataManager::TrainingList()) {
      if (d.id == id) return d;
    }
    ADD_FAILURE() << "no training line " << id;
    static TrainingData none;
    return none;
  }
  static EquipData& Item(int32_t id) {
    for (EquipData& d : *DataManager::Equip()) {
      if (d.id == id) return d;
    }
    ADD_FAILURE() << "no equipment " << id;
    static EquipData none;
    return none;
  }
  static int64_t QuestCur(QuestID qid) {
    for (const QuestData& q : *DataManager::QuestList()) {
      if (q.MetaData() && q.MetaData()->qid == qid) return q.cur;
    }
    return 0;
  }
};

std::string Row(const char* page, const std::string& row, const char* button) {
  return std::string(kTraining) + page + "/List/Viewport/Content/" + row + "/" + button;
}

// Gold and mastery training, the party level-up with its mastery points and the slot-unlock
// notice, then one save with its categories when the tab closes, and none when it closes again.
TEST(TrainingTest, PurchasesChangeTheStateAtOnceAndTheTabSavesOnceWhenItCloses) {
  TrainGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  DataManager* dm = DataManager::Instance();
  UserData* user = DataManager::User();
  ASSERT_NO_FATAL_FAILURE(game.Open("Training"));
  const size_t before = game.Saves("training");

  // Gold: level 3 costs 90, level 10 costs 1,000.
  TrainGame::Line(40007).lv = 3;
  dm->UseCoin(DataManager::Coin());
  dm->AddCoin(100);
  LobbyUI::Instance()->Refresh();
  EXPECT_EQ(game.TextAt(Row("GoldPage", "40007", "Gold/Upgrade/Cost")), "90");
  ASSERT_TRUE(game.Click(Row("GoldPage", "40007", "Gold/Upgrade")));
  EXPECT_EQ(TrainGame::Line(40007).lv, 4);
  EXPECT_EQ(DataManager::Coin(), 10);
  EXPECT_EQ(game.TextAt(Row("GoldPage", "40007", "Level")), "Lv. 4");
  TrainGame::Line(40008).lv = 10;
  LobbyUI::Instance()->Refresh();
  EXPECT_EQ(game.TextAt(Row("GoldPage", "40008", "Gold/Upgrade/Cost")), "1,000");

  // Mastery: one point a level.
  ASSERT_TRUE(game.Click(kTraining + std::string("Tabs/Mastery")));
  game.StepFrames(1);  // the page is laid out in the frame it shows
  user->mastery = 1;
  ASSERT_TRUE(game.Click(Row("MasteryPage", "40001", "Mastery/Upgrade")));
  EXPECT_EQ(TrainGame::Line(40001).lv, 1);
  EXPECT_EQ(user->mastery, 0);

  // Level-up: the need is used up, the rest stays; the level left gives its points; the slot
  // notice comes only when the new level has more deck slots (4 -> 5).
  PopupLog popups;
  const SpecDataManager* spec = SpecDataManager::Instance();
  struct Step {
    int32_t level;
    int64_t extra;
    int slotNotices;
  };
  for (const Step& step : {Step{1, 0, 0}, Step{4, 7, 1}}) {
    const LevelExpMetaData* row = spec->GetLevelExpMetaData(step.level);
    user->level = step.level;
    user->exp = row->exp - row->last + base::Decimal(step.extra);
    user->mastery = 0;
    LobbyUI::Instance()->Refresh();
    EXPECT_TRUE(game.IsActive(kTraining + std::string("Head/LevelUp/RedDot")));
    ASSERT_TRUE(game.Click(kTraining + std::string("Head/LevelUp")));
    EXPECT_EQ(user->level, step.level + 1);
    EXPECT_EQ(user->exp, base::Decimal(step.extra));
    EXPECT_EQ(user->mastery, row->lvUp_point);
    EXPECT_EQ(popups.TimesShown(ePopupType::SlotUnlock), step.slotNotices) << step.level;
    EXPECT_FALSE(game.IsActive(kTraining + std::string("Head/LevelUp/RedDot")));
  }
  ASSERT_TRUE(game.StepUntil([&] { return game.IsActive("Popup/SlotUnlock/Confirm"); }, 1));
  game.StepSeconds(0.3);
  ASSERT_TRUE(game.Click("Popup/SlotUnlock/Confirm"));
  game.StepSeconds(0.3);

  ASSERT_TRUE(game.Settle());
  EXPECT_EQ(game.Saves("training"), before);  // nothing saved while the tab is open
  ASSERT_NO_FATAL_FAILURE(game.Open("Training"));
  ASSERT_TRUE(game.Settle());
  ASSERT_EQ(game.Saves("training"), before + 1);
  const std::string body = game.LastSave();
  for (const char* key : {"user", "time", "training", "honor", "quest"}) {
    EXPECT_NE(body.find(std::string("\"category\":\"") + key + "\""), std::string::npos) << key;
  }
  EXPECT_EQ(body.find("\"category\":\"hero\""), std::string::npos);
  // What the server stores: the lines' levels and the party level.
  const int32_t uid = DataManager::User()->uid;
  const auto training = base::ParseJson(game.Server().StoredCategory(uid, "training").value_or(""));
  ASSERT_TRUE(training);
  std::map<int32_t, int32_t> stored;
  for (const auto& line : (*training)["ListTraining"]) stored[line["id"].get<int32_t>()] = line["lv"].get<int32_t>();
  EXPECT_EQ(stored[40007], 4);
  EXPECT_EQ(stored[40008], 10);
  EXPECT_EQ(stored[40001], 1);
  const auto storedUser = base::ParseJson(game.Server().StoredCategory(uid, "user").value_or(""));
  ASSERT_TRUE(storedUser);
  EXPECT_EQ((*storedUser)["level"].get<int32_t>(), 5);
  ASSERT_NO_FATAL_FAILURE(game.Open("Training"));
  ASSERT_NO_FATAL_FAILURE(game.Open("Training"));
  ASSERT_TRUE(game.Settle());
  EXPECT_EQ(game.Saves("training"), before + 1);
}

// Honor lines bought with medals behind the stage lock, and the class ladder with its promotion
// offer (only in the stage battle).
TEST(TrainingTest, HonorPurchaseAndClassPromotionOffer) {
  TrainGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  UserData* user = DataManager::User();
  const int32_t openStage = DataManager::Instance()->GetIntConfig(ConfigType::bandit_open_stage);
  user->stage = openStage;
  ASSERT_NO_FATAL_FAILURE(game.Open("Training"));
  EXPECT_TRUE(game.IsActive(kTraining + std::string("Tabs/Honor/Lock")));
  user->stage = openStage + 1;
  user->medal = 25;
  ASSERT_NO_FATAL_FAILURE(game.Open("Training"));
  ASSERT_NO_FATAL_FAILURE(game.Open("Training"));  // the lock goes when the tab opens again
  EXPECT_FALSE(game.IsActive(kTraining + std::string("Tabs/Honor/Lock")));
  ASSERT_TRUE(game.Click(kTraining + std::string("Tabs/Honor")));
  game.StepFrames(1);  // the page is laid out in the frame it shows
  game.StepFrames(1);
  EXPECT_EQ(game.TextAt(kTraining + std::string("HonorPage/Medal/Value")), "25");
  HonorData* honor = nullptr;
  for (HonorData& h : *DataManager::Honor()) {
    if (h.MetaData()->honor_type == eHonorType::AWAKEN_ATK_RATE) honor = &h;
  }
  ASSERT_NE(honor, nullptr);
  const std::string upgrade = Row("HonorPage", "Honor0", "Upgrade");
  EXPECT_EQ(game.TextAt(Row("HonorPage", "Honor0", "Stat")), "0%");
  EXPECT_EQ(game.TextAt(Row("HonorPage", "Honor0", "NextStat")), "2%");
  EXPECT_EQ(game.TextAt(Row("HonorPage", "Honor0", "Upgrade/Cost")), "10");
  ASSERT_TRUE(game.Click(upgrade));
  EXPECT_EQ(honor->lv, 1);
  EXPECT_EQ(user->medal, 15);
  EXPECT_EQ(game.TextAt(Row("HonorPage", "Honor0", "Upgrade/Cost")), "15");
  ASSERT_TRUE(game.Click(upgrade));
  EXPECT_EQ(user->medal, 0);
  ASSERT_TRUE(game.Click(upgrade));  // 20 medals wanted, none held
  EXPECT_EQ(honor->lv, 2);
  EXPECT_EQ(game.Toast(), TitleGame::Text(LanguageID::MSG_NOT_ENOUGH_MEDAL));

  // The class ladder at class level 2.
  user->classLevel = 2;
  ASSERT_NO_FATAL_FAILURE(game.Open("Training"));
  ASSERT_NO_FATAL_FAILURE(game.Open("Training"));
  ASSERT_TRUE(game.Click(kTraining + std::string("Tabs/Promotion")));
  game.StepFrames(1);  // the page is laid out in the frame it shows
  const auto rowShows = [&](int32_t type, const char* part) {
    return game.IsActive(Row("PromotionPage", "Class" + std::to_string(type), part));
  };
  for (int32_t type = 0; type < 10; ++type) {
    SCOPED_TRACE(type);
    EXPECT_EQ(rowShows(type, "Complete"), type < 2);
    EXPECT_EQ(rowShows(type, "Promotion"), type == 2);
    EXPECT_EQ(rowShows(type, "Lock"), type > 2);
  }
  EXPECT_EQ(game.TextAt(Row("PromotionPage", "Class2", "Info")),
            base::Format(TitleGame::Text(LanguageID::MSG_PROMOTION_INFO), 70));
  EXPECT_EQ(game.TextAt(Row("PromotionPage", "Class2", "Attack")), TitleGame::Text(LanguageID::STAT_ATTACK) + " x3");
  PopupLog popups;
  ASSERT_TRUE(game.Click(Row("PromotionPage", "Class2", "Promotion")));
  EXPECT_EQ(popups.TimesShown(ePopupType::Promotion), 1);

  // Outside the stage battle the offer is refused.
  PopupManager::Hide(ePopupType::Promotion);
  ASSERT_TRUE(game.WaitForClearScreen());
  InGameManager::EnterBattle(eBattleMode::Boss);
  ASSERT_TRUE(game.StepUntil([] { return InGameManager::BattleMode() == eBattleMode::Boss; }, 5));
  if (LobbyUI::ActiveTab() != eLobbyTabType::TRAINING) {
    ASSERT_NO_FATAL_FAILURE(game.Open("Training"));
  }
  ASSERT_TRUE(game.Click(kTraining + std::string("Tabs/Promotion")));
  game.StepFrames(1);  // the page is laid out in the frame it shows
  ASSERT_TRUE(game.Click(Row("PromotionPage", "Class2", "Promotion")));
  EXPECT_EQ(game.Toast(), TitleGame::Text(LanguageID::MSG_NOT_CHALLENGE));
  EXPECT_EQ(popups.TimesShown(ePopupType::Promotion), 1);
}

// During the first guide missions only the guided line is offered and the level-up is locked.
TEST(TrainingTest, GuideMissionsOfferOnlyTheGuidedLine) {
  TrainGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  struct Case {
    int32_t guide;
    const char* tab;
    std::vector<std::string> shown, hidden;
    bool levelLock;
  };
  const Case cases[] = {
      {10001, "Gold", {"GoldPage/List/Viewport/Content/40007"},
       {"GoldPage/List/Viewport/Content/40008", "Tabs/Mastery", "Tabs/Promotion"}, true},
      {10020, "Gold", {"GoldPage/List/Viewport/Content/40007", "GoldPage/List/Viewport/Content/40008", "Tabs/Mastery",
                       "Tabs/Promotion"}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.guide);
    KnightsGame::SetGuide(c.guide);
    ASSERT_NO_FATAL_FAILURE(game.Open("Training"));
    for (const std::string& path : c.shown) EXPECT_TRUE(game.IsActive(kTraining + path)) << path;
    for (const std::string& path : c.hidden) EXPECT_FALSE(game.IsActive(kTraining + path)) << path;
    EXPECT_EQ(game.IsActive(kTraining + std::string("Head/LevelUp/Lock")), c.levelLock);
    if (c.levelLock) {
      ASSERT_TRUE(game.Click(kTraining + std::string("Head/LevelUp")));  // the cover takes the tap
      EXPECT_EQ(game.Toast(), TitleGame::Text(LanguageID::MSG_LOCKED_CONTENT));
      EXPECT_EQ(DataManager::User()->level, 1);
    }
    ASSERT_NO_FATAL_FAILURE(game.Open("Training"));
  }
}

// Refusals: one table of (setup, button, toast); the state is unchanged and closing saves nothing.
TEST(TrainingTest, RefusalsShowTheirToastAndChangeNothing) {
  TrainGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  DataManager* dm = DataManager::Instance();
  UserData* user = DataManager::User();
  const int32_t openStage = dm->GetIntConfig(ConfigType::bandit_open_stage);
  struct Case {
    const char* name;
    std::function<void()> setup;
    const char* tab;
    std::string button;
    std::string toast;
  };
  const std::string levelUp = kTraining + std::string("Head/LevelUp");
  const std::vector<Case> cases = {
      {"gold short", [&] { TrainGame::Line(40007).lv = 5; dm->UseCoin(DataManager::Coin()); dm->AddCoin(249); },
       "Gold", Row("GoldPage", "40007", "Gold/Upgrade"), TitleGame::Text(LanguageID::MSG_NOT_ENOUGH_GOLD)},
      {"gold line at the top", [&] { TrainGame::Line(40008).lv = 5000; dm->AddCoin(1000000000); },
       "Gold", Row("GoldPage", "40008", "Gold/Upgrade"), TitleGame::Text(LanguageID::MSG_MAX_LEVEL)},
      {"no mastery point", [&] { user->mastery = 0; }, "Mastery", Row("MasteryPage", "40002", "Mastery/Upgrade"),
       TitleGame::Text(LanguageID::MSG_NOT_ENOUGH_EXP)},
      {"medals short", [&] { user->stage = openStage + 1; user->medal = 9; }, "Honor",
       Row("HonorPage", "Honor3", "Upgrade"), TitleGame::Text(LanguageID::MSG_NOT_ENOUGH_MEDAL)},
      {"party experience short", [&] { user->level = 3; user->exp = 1; }, "Gold", levelUp,
       TitleGame::Text(LanguageID::MSG_NOT_ENOUGH_EXP)},
      {"party at the top level", [&] { user->level = 350; user->exp = base::Decimal(int64_t{1} << 60); }, "Gold",
       levelUp, TitleGame::Text(LanguageID::MSG_MAX_LEVEL)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.setup();
    ASSERT_NO_FATAL_FAILURE(game.Open("Training"));
    ASSERT_TRUE(game.Click(kTraining + std::string("Tabs/") + c.tab));
    game.StepFrames(1);  // the page is laid out in the frame it shows
    const std::vector<TrainingData> lines = *DataManager::TrainingList();
    const std::vector<HonorData> honors = *DataManager::Honor();
    const int64_t coin = DataManager::Coin();
    const int64_t medal = user->medal;
    const int32_t mastery = user->mastery;
    const int32_t level = user->level;
    const base::Decimal exp = user->exp;
    ASSERT_TRUE(game.Click(c.button));
    EXPECT_EQ(game.Toast(), c.toast);
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ((*DataManager::TrainingList())[i].lv, lines[i].lv);
    for (size_t i = 0; i < honors.size(); ++i) EXPECT_EQ((*DataManager::Honor())[i].lv, honors[i].lv);
    EXPECT_EQ(DataManager::Coin(), coin);
    EXPECT_EQ(user->medal, medal);
    EXPECT_EQ(user->mastery, mastery);
    EXPECT_EQ(user->level, level);
    EXPECT_EQ(user->exp, exp);
    ASSERT_TRUE(game.Settle());
    const size_t before = game.Saves("training");
    ASSERT_NO_FATAL_FAILURE(game.Open("Training"));
    ASSERT_TRUE(game.Settle());
    EXPECT_EQ(game.Saves("training"), before);
    game.StepSeconds(3);  // the toast goes
  }
}

// Merge-all on the open type: earlier records feed later ones in one pass, the top item keeps its
// pieces, counts above 2^24 stay exact, unowned targets become owned; gloves report no progress.
TEST(EquipTest, MergeAllTurnsEverySurplusIntoTheNextItemInOnePass) {
  TrainGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  for (EquipData& d : *DataManager::Equip()) d.count = 0;
  // Weapons: merge 4 everywhere.
  TrainGame::Item(101011).count = 9;   // gives 2 to grade 2, keeps 1
  TrainGame::Item(101012).count = 2;   // 2 + 2 = 4: gives 1 to grade 3, keeps 0
  TrainGame::Item(101013).lv = -1;     // not owned: becomes owned at level 0
  // The item before the top one: its pieces go to the top item, which never merges on.
  TrainGame::Item(101073).count = (int64_t{1} << 24) + 3;  // gives 2^22, keeps 3
  TrainGame::Item(101074).count = 100;
  TrainGame::Item(101074).lv = 3;
  const int64_t questBefore = TrainGame::QuestCur(QuestID::MERGE_WEAPON);
  ASSERT_NO_FATAL_FAILURE(game.Open("Equip"));
  ASSERT_TRUE(game.Settle());
  const size_t before = game.Saves("equipment");
  ASSERT_TRUE(game.Click(kEquip + std::string("AllMerge")));
  EXPECT_EQ(TrainGame::Item(101011).count, 1);
  EXPECT_EQ(TrainGame::Item(101012).count, 0);
  EXPECT_EQ(TrainGame::Item(101013).count, 1);
  EXPECT_EQ(TrainGame::Item(101013).lv, 0);
  EXPECT_EQ(TrainGame::Item(101073).count, 3);
  EXPECT_EQ(TrainGame::Item(101074).count, 100 + (int64_t{1} << 22));
  EXPECT_EQ(TrainGame::Item(101074).lv, 3);
  for (const EquipData& d : *DataManager::Equip()) EXPECT_GE(d.count, 0) << d.id;
  EXPECT_GT(TrainGame::QuestCur(QuestID::MERGE_WEAPON), questBefore);

  // Nothing left to merge: no change and no new mark.
  LobbyTabEquipContent* tab = LobbyUI::Content<LobbyTabEquipContent>(eLobbyTabType::EQUIP);
  tab->isSaveNeed = false;
  EXPECT_FALSE(tab->MergeAll());
  EXPECT_FALSE(tab->isSaveNeed);
  tab->SetNeedSave();

  // The newly owned items brought their limited package, whose offer opened on top.
  if (TitleGame::IsShown(ePopupType::LimitPack)) {
    ASSERT_TRUE(game.Click("Popup/LimitPack/Close"));
    game.StepSeconds(0.3);
  }
  // Gloves: pieces move, no quest progress.
  ASSERT_TRUE(game.Click(kEquip + std::string("Tabs/Glove")));
  TrainGame::Item(103011).count = 5;
  const int64_t weaponQuest = TrainGame::QuestCur(QuestID::MERGE_WEAPON);
  const int64_t ringQuest = TrainGame::QuestCur(QuestID::MERGE_RING);
  ASSERT_TRUE(game.Click(kEquip + std::string("AllMerge")));
  EXPECT_EQ(TrainGame::Item(103011).count, 1);
  EXPECT_EQ(TrainGame::Item(103012).count, 1);
  EXPECT_EQ(TrainGame::QuestCur(QuestID::MERGE_WEAPON), weaponQuest);
  EXPECT_EQ(TrainGame::QuestCur(QuestID::MERGE_RING), ringQuest);

  ASSERT_TRUE(game.Settle());
  EXPECT_EQ(game.Saves("equipment"), before);
  ASSERT_NO_FATAL_FAILURE(game.Open("Equip"));
  ASSERT_TRUE(game.Settle());
  ASSERT_EQ(game.Saves("equipment"), before + 1);
  EXPECT_NE(game.LastSave().find("\"category\":\"equipment\""), std::string::npos);
}

// The equipment-info popup from a card: its numbers, equip and unequip, mastery for ore, the
// merge count selector and the merge, the arrows; the tab saves the changes once it closes.
TEST(EquipTest, InfoPopupEquipsMastersAndMerges) {
  TrainGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  DataManager* dm = DataManager::Instance();
  UserData* user = DataManager::User();
  EquipData& item = TrainGame::Item(101011);
  item.lv = 0;
  item.count = 11;
  TrainGame::Item(101012).lv = -1;
  TrainGame::Item(101012).count = 0;
  user->weapon = 0;
  ASSERT_NO_FATAL_FAILURE(game.Open("Equip"));
  ASSERT_TRUE(game.Settle());
  const size_t before = game.Saves("equipment");
  ASSERT_TRUE(game.Click(kEquip + std::string("WeaponPage/List/Viewport/Content/Grade1/Card0")));
  ASSERT_TRUE(game.WaitForPopup(ePopupType::EquipInfo, 1));
  game.StepSeconds(0.3);
  const std::string popup = "Popup/EquipInfo/";
  const std::string mastery = popup + "MasteryContent/";
  EXPECT_EQ(game.TextAt(popup + "TitleBar/Title"), item.MetaData()->GetName());
  EXPECT_EQ(game.TextAt(mastery + "EquipStat/Title"), TitleGame::Text(LanguageID::STAT_ATTACK));
  EXPECT_EQ(game.TextAt(mastery + "EquipStat/Current"), base::Format("{0}%", item.CurrentEquipStat() * 100.0f));
  EXPECT_EQ(game.TextAt(mastery + "EquipStat/Next"), base::Format("{0}%", item.NextEquipStat() * 100.0f));
  EXPECT_EQ(game.TextAt(mastery + "OwnStat2/Title"), TitleGame::Text(LanguageID::STAT_CRIT_DMG));
  EXPECT_EQ(game.TextAt(mastery + "Buttons/Mastery/Cost"), "30");

  // Equip, then unequip through the equipped mark.
  ASSERT_TRUE(game.Click(mastery + "Buttons/Equip"));
  EXPECT_EQ(user->weapon, 101011);
  EXPECT_TRUE(game.IsActive(mastery + "Buttons/Equipped"));
  ASSERT_TRUE(game.Click(mastery + "Buttons/Equipped"));
  EXPECT_EQ(user->weapon, 0);

  // Mastery for ore: short, then paid.
  dm->UseOre(DataManager::Ore());
  dm->AddOre(29);
  ASSERT_TRUE(game.Click(mastery + "Buttons/Mastery"));
  EXPECT_EQ(game.Toast(), TitleGame::Text(LanguageID::MSG_NOT_ENOUGH_ORE));
  EXPECT_EQ(item.lv, 0);
  dm->AddOre(11);
  ASSERT_TRUE(game.Click(mastery + "Buttons/Mastery"));
  EXPECT_EQ(item.lv, 1);
  EXPECT_EQ(DataManager::Ore(), 10);
  EXPECT_EQ(game.TextAt(mastery + "Buttons/Mastery/Cost"), "36");
  game.StepFrames(1);
  EXPECT_EQ(game.TextAt(popup + "Ore"), "10");

  // Merge: 11 copies, 4 a merge: 2 preselected; plus stops at 2, minus at 0.
  ASSERT_TRUE(game.Click(popup + "Tabs/Merge"));
  const std::string merge = popup + "MergeContent/";
  EXPECT_EQ(game.TextAt(merge + "Count/Value"), "2");
  EXPECT_EQ(game.TextAt(merge + "CurCount"), "11<color=red>(-8)</color>");
  EXPECT_EQ(game.TextAt(merge + "NextCount"), "0<color=green>(+2)</color>");
  ASSERT_TRUE(game.Click(merge + "Count/Plus"));
  EXPECT_EQ(game.TextAt(merge + "Count/Value"), "2");
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(game.Click(merge + "Count/Minus"));
  EXPECT_EQ(game.TextAt(merge + "Count/Value"), "0");
  ASSERT_TRUE(game.Click(merge + "Merge"));
  EXPECT_EQ(game.Toast(), TitleGame::Text(LanguageID::MSG_NOT_ENOUGH_EQUIP_MERGE));
  EXPECT_EQ(item.count, 11);
  ASSERT_TRUE(game.Click(merge + "Count/Plus"));
  ASSERT_TRUE(game.Click(merge + "Count/Plus"));
  ASSERT_TRUE(game.Click(merge + "Merge"));
  EXPECT_EQ(item.count, 3);
  EXPECT_EQ(item.mergeCount, 2);
  EXPECT_EQ(TrainGame::Item(101012).count, 2);
  EXPECT_EQ(TrainGame::Item(101012).lv, 0);

  // The arrows: the next item, and nothing before the first.
  ASSERT_TRUE(game.Click(popup + "Next"));
  EXPECT_EQ(game.TextAt(popup + "TitleBar/Title"), TrainGame::Item(101012).MetaData()->GetName());
  ASSERT_TRUE(game.Click(popup + "Prev"));
  ASSERT_TRUE(game.Click(popup + "Prev"));
  EXPECT_EQ(game.TextAt(popup + "TitleBar/Title"), item.MetaData()->GetName());

  ASSERT_TRUE(game.Click(popup + "Close"));
  game.StepSeconds(0.3);
  ASSERT_TRUE(game.Settle());
  EXPECT_EQ(game.Saves("equipment"), before);
  ASSERT_NO_FATAL_FAILURE(game.Open("Equip"));
  ASSERT_TRUE(game.Settle());
  ASSERT_EQ(game.Saves("equipment"), before + 1);
  EXPECT_NE(game.LastSave().find("\"category\":\"equipment\""), std::string::npos);
}

// Screenshots of the training sub-tabs, the stat page, the equipment tab and the equipment-info
// popup's two pages, in every language.
TEST(TrainingEquipScreenshots, EachTabAndPopupInEveryLanguage) {
  for (int language = 1; language <= 7; ++language) {
    SCOPED_TRACE(language);
    GameHarness::Options options;
    options.language = language;
    TrainGame game(options);
    ASSERT_NO_FATAL_FAILURE(game.EnterGame());
    DataManager::User()->classLevel = 2;
    DataManager::User()->stage = 400;
    TrainGame::Item(101011).count = 9;
    TrainGame::Item(101011).lv = 2;
    const std::string suffix = "-" + std::to_string(language);
    ASSERT_NO_FATAL_FAILURE(game.Open("Training"));
    for (const char* tab : {"Gold", "Mastery", "Promotion", "Honor"}) {
      ASSERT_TRUE(game.Click(kTraining + std::string("Tabs/") + tab));
      game.StepFrames(1);  // the page is laid out in the frame it shows
      game.StepFrames(2);
      ASSERT_TRUE(game.Screenshot(std::string("training-") + tab + suffix));
    }
    ASSERT_TRUE(game.Click(kTraining + std::string("Head/Stats")));
    game.StepFrames(2);
    ASSERT_TRUE(game.Screenshot("training-stats" + suffix));
    ASSERT_NO_FATAL_FAILURE(game.Open("Equip"));
    ASSERT_TRUE(game.Screenshot("equip" + suffix));
    ASSERT_TRUE(game.Click(kEquip + std::string("WeaponPage/List/Viewport/Content/Grade1/Card0")));
    game.StepSeconds(0.4);
    ASSERT_TRUE(game.Screenshot("equip-info-mastery" + suffix));
    ASSERT_TRUE(game.Click("Popup/EquipInfo/Tabs/Merge"));
    game.StepFrames(2);
    ASSERT_TRUE(game.Screenshot("equip-info-merge" + suffix));
    ASSERT_TRUE(game.Click("Popup/EquipInfo/Close"));
    game.StepSeconds(0.3);
    PopupManager::Show(ePopupType::SlotUnlock);
    game.StepSeconds(0.4);
    ASSERT_TRUE(game.Screenshot("slot-unlock" + suffix));
  }
}

}  // namespace
