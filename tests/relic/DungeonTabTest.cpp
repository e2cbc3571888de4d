// The dungeon tab and the mode-entry popups as a player meets them: jewel and ad recharges with
// their saves, the entries into the mission, dungeon, promotion and bandit battles, the sweep and
// the refusals of the relic and dungeon actions.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Format.h"
#include "base/Log.h"
#include "data/ConfigType.h"
#include "data/DataManager.h"
#include "data/records/BookData.h"
#include "data/records/EquipData.h"
#include "data/records/MissionData.h"
#include "engine/Node.h"
#include "platform/AdServiceStandIn.h"
#include "popups/PopupDungeon.h"
#include "popups/PopupManager.h"
#include "popups/PopupMission.h"
#include "screen/dungeon/LobbyBanditItem.h"
#include "screen/dungeon/LobbyDungeonContent.h"
#include "screen/lobby/LobbyTabDungeonContent.h"
#include "server/AdMediationManager.h"
#include "tests/relic/RelicGame.h"

namespace {

constexpr const char* kGold = "Lobby/Panels/Dungeon/Dungeon/Gold";
constexpr const char* kFloors = "Lobby/Panels/Dungeon/Bandit/Floors/Viewport/Content";

LobbyDungeonContent* Dungeons() {
  auto* tab = LobbyUI::Content<LobbyTabDungeonContent>(eLobbyTabType::DUNGEON);
  return tab ? tab->dungeonContent.Get() : nullptr;
}

int32_t Config(ConfigType type) { return DataManager::Instance()->GetIntConfig(type); }

}  // namespace

TEST(DungeonTabTest, JewelRechargesCostMoreEachTimeAndAdRechargesSaveAtOnce) {
  RelicGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  TimeData& time = *DataManager::Time();
  UserData& user = *DataManager::User();
  ASSERT_EQ(time.dungeonGoldEnterCount, 3);
  game.Press("Lobby/TabBar/Dungeon");
  game.Press("Lobby/Panels/Dungeon/Tab1");
  EXPECT_TRUE(game.IsActive(std::string(kGold) + "/Enter"));
  EXPECT_FALSE(game.IsActive(std::string(kGold) + "/FullCharge"));
  EXPECT_EQ(game.TextAt(std::string(kGold) + "/Count"), "3/3");
  ASSERT_TRUE(game.Screenshot("dungeon_dungeons"));

  // The first recharge of the day costs 500 jewels, the second 1,000, the third 1,500; each
  // refills the entries and saves the user and time records at once.
  game.SetJewel(10'000);
  for (int64_t cost : {500, 1000, 1500}) {
    SCOPED_TRACE(cost);
    time.dungeonGoldEnterCount = 0;
    Dungeons()->UpdateData();
    game.StepFrames(1);
    EXPECT_FALSE(game.IsActive(std::string(kGold) + "/Enter"));
    EXPECT_TRUE(game.IsActive(std::string(kGold) + "/Ads"));
    EXPECT_EQ(game.TextAt(std::string(kGold) + "/FullCharge/Value"), base::Format("{0:n0}", cost));
    const int64_t jewels = DataManager::Jewel();
    ASSERT_TRUE(game.Settle());
    const size_t saves = game.Saves();
    ASSERT_TRUE(game.Click(std::string(kGold) + "/FullCharge"));
    EXPECT_EQ(DataManager::Jewel(), jewels - cost);
    EXPECT_EQ(time.dungeonGoldEnterCount, 3);
    EXPECT_TRUE(game.IsActive(std::string(kGold) + "/Enter"));
    ASSERT_TRUE(game.Settle());
    ASSERT_EQ(game.Saves(), saves + 1);
    EXPECT_NE(game.LastSave().find("\"time\""), std::string::npos);
    EXPECT_NE(game.LastSave().find("\"user\""), std::string::npos);
  }

  // An ad recharge: one entry for one of the day's ad recharges once the ad was watched, with
  // the watched-ad quest, saved at once.
  auto& ads = static_cast<platform::AdServiceStandIn&>(platform::AdService::Current());
  ads.outcome = platform::AdServiceStandIn::Outcome::Completes;
  ASSERT_TRUE(game.StepUntil([] { return AdMediationManager::Instance()->IsRwdAdLoaded(); }, 5));
  time.dungeonExpEnterCount = 0;
  Dungeons()->UpdateData();
  game.StepFrames(1);
  ASSERT_TRUE(game.Settle());
  size_t saves = game.Saves();
  ASSERT_TRUE(game.Click("Lobby/Panels/Dungeon/Dungeon/Exp/Ads"));
  ASSERT_TRUE(game.StepUntil([&] { return time.dungeonExpEnterCount == 1; }, 2));
  EXPECT_EQ(time.dungeonExpAdCharge, 2);
  ASSERT_TRUE(game.Settle());
  ASSERT_EQ(game.Saves(), saves + 1);
  EXPECT_NE(game.LastSave().find("\"quest\""), std::string::npos);
  EXPECT_EQ(game.TextAt("Lobby/Panels/Dungeon/Dungeon/Exp/Count"), "1/3");

  // An ad closed before its reward changes nothing.
  ads.outcome = platform::AdServiceStandIn::Outcome::ClosedEarly;
  time.dungeonExpEnterCount = 0;
  Dungeons()->UpdateData();
  AdMediationManager::Instance()->RequestRewardBasedVideo();
  ASSERT_TRUE(game.StepUntil([] { return AdMediationManager::Instance()->IsRwdAdLoaded(); }, 5));
  // (Time goes on meanwhile, so only the counters are compared.)
  auto counters = [&] {
    return base::Format("{0}/{1}/{2}", time.dungeonExpEnterCount, time.dungeonExpAdCharge, time.dungeonExpJewelCharge);
  };
  std::string before = counters();
  saves = game.Saves();
  ASSERT_TRUE(game.Click("Lobby/Panels/Dungeon/Dungeon/Exp/Ads"));
  game.StepSeconds(1.0);
  ASSERT_TRUE(game.Settle());
  EXPECT_EQ(counters(), before);
  EXPECT_EQ(game.Saves(), saves);

  // With the ad-free purchase the entry comes at once, with its notice and without an ad.
  user.isAdFree = true;
  const int shows = ads.Shows();
  ASSERT_TRUE(game.Click("Lobby/Panels/Dungeon/Dungeon/Exp/Ads"));
  EXPECT_EQ(time.dungeonExpEnterCount, 1);
  EXPECT_EQ(time.dungeonExpAdCharge, 1);
  EXPECT_EQ(ads.Shows(), shows);
  EXPECT_EQ(game.Toast(), TitleGame::Text(LanguageID::MSG_ADS_REMOVE_NOTI));
  user.isAdFree = false;

  // No ad ready: the notice, and nothing changes.
  platform::AdService::Install(std::make_unique<platform::AdServiceStandIn>());
  static_cast<platform::AdServiceStandIn&>(platform::AdService::Current()).outcome =
      platform::AdServiceStandIn::Outcome::NotLoaded;
  time.dungeonExpEnterCount = 0;
  Dungeons()->UpdateData();
  game.StepFrames(1);
  before = RelicGame::State();
  ASSERT_TRUE(game.Click("Lobby/Panels/Dungeon/Dungeon/Exp/Ads"));
  EXPECT_EQ(game.Toast(), TitleGame::Text(LanguageID::MSG_NOT_ENOUGH_ADS_REQUEST));
  EXPECT_EQ(RelicGame::State(), before);
}

TEST(DungeonTabTest, EachEntryPopupHandsItsModeAndRowToTheBattle) {
  RelicGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  UserData& user = *DataManager::User();

  // Promotion, end to end: the next class's multiple, the current class's marker, the battle.
  user.classLevel = 0;
  PopupManager::Show(ePopupType::Promotion);
  ASSERT_TRUE(game.WaitForPopup(ePopupType::Promotion, 1));
  EXPECT_EQ(game.TextAt("Popup/Promotion/Attack"), TitleGame::Text(LanguageID::STAT_ATTACK) + " x1.5");
  EXPECT_TRUE(game.IsActive("Popup/Promotion/Class0"));
  EXPECT_FALSE(game.IsActive("Popup/Promotion/Class1"));
  game.StepSeconds(0.3);
  ASSERT_TRUE(game.Screenshot("popup_promotion"));
  ASSERT_TRUE(game.Click("Popup/Promotion/Start"));
  EXPECT_EQ(InGameManager::BattleMode(), eBattleMode::Promotion);
  EXPECT_FALSE(TitleGame::IsShown(ePopupType::Promotion));
  ASSERT_TRUE(game.WaitForClearScreen());
  game.BackToStage();

  // A mission: the current stage's row opens its entry with the step markers; Start hands over
  // the mission battle and closes the tab and the popup.
  base::LogCapture log(true);
  game.SetScroll(5);
  MissionData& mission = DataManager::Mission()->front();
  mission.progress = 3;
  game.Press("Lobby/TabBar/Dungeon");
  game.Press("Lobby/Panels/Dungeon/Tab0");
  EXPECT_TRUE(game.IsActive("Lobby/Panels/Dungeon/Mission/Group1/Mission1/Active"));
  EXPECT_TRUE(game.IsActive("Lobby/Panels/Dungeon/Mission/Group1/Mission2/Dimmed"));
  ASSERT_TRUE(game.Screenshot("dungeon_missions"));
  ASSERT_TRUE(game.Click("Lobby/Panels/Dungeon/Mission/Group1/Mission1/Button"));
  ASSERT_TRUE(game.WaitForPopup(ePopupType::Mission, 1));
  for (int i = 0; i < MissionData::MISSION_MAX_STAGE; ++i) {
    const std::string step = "Popup/Mission/Step" + std::to_string(i);
    EXPECT_EQ(game.IsActive(step + "/Dimmed"), i < 3) << i;
    EXPECT_EQ(game.IsActive(step + "/Active"), i == 3) << i;
  }
  EXPECT_EQ(game.TextAt("Popup/Mission/Scroll"), "5");
  game.StepSeconds(0.3);
  ASSERT_TRUE(game.Screenshot("popup_mission"));
  // Without a scroll the start refuses and the popup stays.
  game.SetScroll(0);
  ASSERT_TRUE(game.Click("Popup/Mission/Start"));
  EXPECT_EQ(game.Toast(), TitleGame::Text(LanguageID::MSG_NOT_ENOUGH_SCROLL));
  EXPECT_TRUE(TitleGame::IsShown(ePopupType::Mission));
  EXPECT_FALSE(RelicGame::EnteredOrAsked(log, eBattleMode::Mission));
  game.SetScroll(5);
  ASSERT_TRUE(game.Click("Popup/Mission/Start"));
  EXPECT_TRUE(RelicGame::EnteredOrAsked(log, eBattleMode::Mission));
  EXPECT_FALSE(TitleGame::IsShown(ePopupType::Mission));
  EXPECT_EQ(LobbyUI::ActiveTab(), eLobbyTabType::None);
  ASSERT_TRUE(game.WaitForClearScreen());
  game.BackToStage();

  // A gold dungeon: its levels in level order, the first open and the second dimmed; entering
  // spends one entry and hands over the level.
  game.Press("Lobby/TabBar/Dungeon");
  game.Press("Lobby/Panels/Dungeon/Tab1");
  ASSERT_TRUE(game.Click(std::string(kGold) + "/Enter"));
  ASSERT_TRUE(game.WaitForPopup(ePopupType::Dungeon, 1));
  EXPECT_EQ(game.TextAt("Popup/Dungeon/TitleBar/Title"), TitleGame::Text(LanguageID::DUNGEON_GOLD));
  const std::string levels = "Popup/Dungeon/Levels/Viewport/Content";
  engine::Node* content = game.GetEngine().FindByPath(levels);
  ASSERT_NE(content, nullptr);
  ASSERT_GE(content->ChildCount(), 2u);
  EXPECT_EQ(content->GetChild(0)->name, "Level1");
  EXPECT_EQ(content->GetChild(1)->name, "Level2");
  EXPECT_FALSE(game.IsActive(levels + "/Level1/Dimmed"));
  EXPECT_TRUE(game.IsActive(levels + "/Level2/Dimmed"));
  EXPECT_EQ(game.TextAt(levels + "/Level1/MonsterCount"), TitleGame::Text(LanguageID::COMMON_MONSTER_COUNT) + "16");
  game.StepSeconds(0.3);
  ASSERT_TRUE(game.Screenshot("popup_dungeon"));
  ASSERT_TRUE(game.Click(levels + "/Level1/Enter"));
  EXPECT_TRUE(RelicGame::EnteredOrAsked(log, eBattleMode::Dungeon));
  EXPECT_EQ(InGameManager::DungeonData().data.stage_id, 1);
  EXPECT_EQ(InGameManager::DungeonData().data.type, eDungeonType::GOLD);
  EXPECT_EQ(DataManager::Time()->dungeonGoldEnterCount, 2);
  EXPECT_FALSE(TitleGame::IsShown(ePopupType::Dungeon));
  EXPECT_EQ(LobbyUI::ActiveTab(), eLobbyTabType::None);
  ASSERT_TRUE(game.WaitForClearScreen());
  game.BackToStage();

  // A bandit floor by scrolls: exactly the configured scrolls, the tab closed, the floor handed
  // over.
  game.SetScroll(10);
  user.bandit = 1;
  game.Press("Lobby/TabBar/Dungeon");
  game.Press("Lobby/Panels/Dungeon/Tab2");
  EXPECT_FALSE(game.IsActive("Lobby/Panels/Dungeon/Bandit/Lock"));
  EXPECT_FALSE(game.IsActive(std::string(kFloors) + "/Floor1/Dimmed"));
  EXPECT_TRUE(game.IsActive(std::string(kFloors) + "/Floor2/Dimmed"));
  ASSERT_TRUE(game.Screenshot("dungeon_bandit"));

  // The sweep pays the best medal result for one torch and saves both at once.
  user.bestGetMedal = 7;
  user.torch = 3;
  const int64_t medals = user.medal;
  ASSERT_TRUE(game.Settle());
  const size_t saves = game.Saves();
  ASSERT_TRUE(game.Click("Lobby/Panels/Dungeon/Bandit/Sweep"));
  EXPECT_EQ(user.torch, 2);
  EXPECT_EQ(user.medal, medals + 7);
  EXPECT_EQ(game.TextAt("Lobby/Panels/Dungeon/Bandit/Torch"), "2");
  ASSERT_TRUE(game.Settle());
  ASSERT_EQ(game.Saves(), saves + 1);
  EXPECT_NE(game.LastSave().find("\"medal\":" + std::to_string(medals + 7)), std::string::npos);
  ASSERT_TRUE(game.WaitForPopup(ePopupType::Reward, 1));
  game.StepSeconds(1.0);
  ASSERT_TRUE(game.Click("Popup/Reward/Confirm"));
  ASSERT_TRUE(game.WaitForClearScreen());

  ASSERT_TRUE(game.Click(std::string(kFloors) + "/Floor1/EnterScroll"));
  EXPECT_EQ(DataManager::Scroll(), 10 - Config(ConfigType::bandit_enter_scroll));
  EXPECT_EQ(LobbyUI::ActiveTab(), eLobbyTabType::None);
  EXPECT_TRUE(RelicGame::EnteredOrAsked(log, eBattleMode::Bandit));
  EXPECT_EQ(InGameManager::BanditData().data.stage, 1);
}

// Every refusal of the relic and dungeon actions shows its notice and changes nothing: no
// balance, counter or record, and no save.
TEST(DungeonTabTest, RefusalsShowTheirNoticeAndChangeNothing) {
  RelicGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  UserData& user = *DataManager::User();
  TimeData& time = *DataManager::Time();
  for (BookData& b : *DataManager::Book()) b.count = 0;
  for (EquipData& e : *DataManager::EquipList()) e.count = 0;
  auto floor = [&](int stage) {
    engine::Node* n = game.GetEngine().FindByPath(std::string(kFloors) + "/Floor" + std::to_string(stage));
    return n ? n->GetComponent<LobbyBanditItem>() : nullptr;
  };
  struct Case {
    const char* name;
    std::function<void()> setup;
    std::vector<std::string> presses;  // the tab and sub-tab, then the refused button
    std::function<void()> call;        // or the action itself, where a cover hides its button
    std::string toast;
  };
  const std::vector<Case> cases = {
      {"no copy for a book",
       [] {},
       {"Lobby/TabBar/Relic", "Lobby/Panels/Relic/Tab0",
        "Lobby/Panels/Relic/Book/List/Viewport/Content/Book" + std::to_string(DataManager::Book()->front().id) +
            "/Upgrade"},
       nullptr,
       TitleGame::Text(LanguageID::MSG_NOT_ENOUGH_BOOK)},
      {"materials short for a rune",
       [] {},
       {"Lobby/TabBar/Relic", "Lobby/Panels/Relic/Tab1",
        "Lobby/Panels/Relic/Rune/List/Viewport/Content/Rune" + std::to_string(DataManager::Rune()->front().id) +
            "/Upgrade"},
       nullptr,
       TitleGame::Text(LanguageID::MSG_RUNE_NEED_EQUIP_NOT_ENOUGH)},
      {"scrolls short for a bandit entry",
       [&] {
         game.SetScroll(1);
         user.bandit = 1;
       },
       {"Lobby/TabBar/Dungeon", "Lobby/Panels/Dungeon/Tab2", std::string(kFloors) + "/Floor1/EnterScroll"},
       nullptr,
       TitleGame::Text(LanguageID::MSG_NOT_ENOUGH_SCROLL)},
      {"a bandit floor above the player's",
       [&] {
         game.SetScroll(10);
         user.bandit = 1;
       },
       {"Lobby/TabBar/Dungeon", "Lobby/Panels/Dungeon/Tab2"},
       [&] { floor(2)->OnClickEnterScroll(); },
       base::Format(TitleGame::Text(LanguageID::MSG_BANDIT_UNLOCK), 1)},
      {"the bandit raid still locked",
       [&] {
         game.SetScroll(10);
         user.torch = 3;
         user.stage = Config(ConfigType::bandit_open_stage);
       },
       {"Lobby/TabBar/Dungeon", "Lobby/Panels/Dungeon/Tab2"},
       [&] { floor(1)->OnClickEnterTorch(); },
       base::Format(TitleGame::Text(LanguageID::MSG_STAGE_CLEAR_CONDITION), Config(ConfigType::bandit_open_stage))},
      {"best medal 0 for a sweep",
       [&] {
         user.bestGetMedal = 0;
         user.torch = 3;
       },
       {"Lobby/TabBar/Dungeon", "Lobby/Panels/Dungeon/Tab2", "Lobby/Panels/Dungeon/Bandit/Sweep"},
       nullptr,
       TitleGame::Text(LanguageID::MSG_NOT_ENOUGH_BEST_GET_MEDAL)},
      {"jewels short for a dungeon recharge",
       [&] {
         game.SetJewel(499);
         time.dungeonOreEnterCount = 0;
       },
       {"Lobby/TabBar/Dungeon", "Lobby/Panels/Dungeon/Tab1", "Lobby/Panels/Dungeon/Dungeon/Stone/FullCharge"},
       nullptr,
       TitleGame::Text(LanguageID::MSG_NOT_ENOUGH_JEWEL)},
      {"the day's ad recharges used",
       [&] {
         time.dungeonOreEnterCount = 0;
         time.dungeonOreAdCharge = 0;
       },
       {"Lobby/TabBar/Dungeon", "Lobby/Panels/Dungeon/Tab1"},
       [] { Dungeons()->OnClickStoneAdsCharge(); },
       TitleGame::Text(LanguageID::MSG_NOT_ENOUGH_ADS_DAILY)},
      {"the dungeon button while a side battle runs",
       [] {
         InGameManager::EnterBattle(eBattleMode::Mission);
         if (InGameManager::BattleMode() != eBattleMode::Mission) InGameManager::EnterBattle(eBattleMode::Promotion);
       },
       {"Lobby/TabBar/Dungeon"},
       nullptr,
       TitleGame::Text(LanguageID::MSG_NOT_ENTER_DUNGEON)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LobbyUI::Instance()->SelectTab(eLobbyTabType::None);
    game.StepSeconds(0.4);
    c.setup();
    ASSERT_TRUE(game.Settle());
    for (size_t i = 0; i + (c.call ? 0 : 1) < c.presses.size(); ++i) game.Press(c.presses[i]);
    // A save the presses started (the tab's own, or the timed one) lands before the count.
    ASSERT_TRUE(game.Settle());
    const std::string before = RelicGame::State();
    const size_t saves = game.Saves();
    if (c.call) {
      c.call();
    } else {
      ASSERT_TRUE(game.Click(c.presses.back()));
    }
    EXPECT_EQ(game.Toast(), c.toast);
    EXPECT_EQ(RelicGame::State(), before);
    game.StepFrames(2);
    ASSERT_TRUE(game.Settle());
    EXPECT_EQ(game.Saves(), saves);
    user.stage = RelicGame::kStage;
  }
}
