// The quest popup as a player meets it: opened from the HUD's quest and achievement buttons,
// quests and achievements claimed through their rows, the done-count widgets, the badges, the
// countdowns and the one save on closing; each page is photographed into the build tree.
#include <gtest/gtest.h>

#include <string>

#include "data/DataManager.h"
#include "data/records/AchievementData.h"
#include "data/records/QuestData.h"
#include "data/spec/AchievementMetaData.h"
#include "popups/PopupAchievementItem.h"
#include "popups/PopupQuest.h"
#include "screen/hud/InGameUI.h"
#include "tests/popups/GamePopupFixture.h"

namespace {

const std::string kDaily = "Popup/Quest/Daily/List/Viewport/Content/QuestItem";
const std::string kAchieve = "Popup/Quest/Achieve/List/Viewport/Content/AchieveItem";

QuestData& Quest(int32_t id) { return *PopupQuest::FindQuest(id); }
AchievementData& Achievement(int32_t id) { return *PopupQuest::FindAchievement(id); }

TEST(QuestPopupsTest, DailyClaimsPayAtOnceAndSaveOnceOnClosingWhileTheDoneCountClaimSavesAtOnce) {
  PopupGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  // Quest 1001 pays 20 jewels for 10 kills; 1002 (gold) is a fifth done; the done-count quest of
  // three daily quests (1051, 50 jewels) is done.
  for (QuestData& quest : *DataManager::QuestList()) quest.cur = 0;
  Quest(1001).cur = 10;
  Quest(1002).cur = 40;
  Quest(1051).cur = 3;
  const int64_t jewels = DataManager::Jewel();
  ASSERT_NO_FATAL_FAILURE(game.Open("Hud/Quest"));
  ASSERT_TRUE(game.IsActive("Popup/Quest/Daily"));
  EXPECT_FALSE(game.IsActive("Popup/Quest/Weekly"));
  EXPECT_TRUE(game.IsActive("Popup/Quest/Tabs/Daily/RedDot"));
  EXPECT_FALSE(game.IsActive("Popup/Quest/Tabs/Weekly/RedDot"));
  // The done quest is listed first with its claim button and reward.
  EXPECT_TRUE(game.IsActive(kDaily + "/Get"));
  EXPECT_EQ(game.TextAt(kDaily + "/Progress/Count"), "10/10");
  EXPECT_EQ(game.TextAt(kDaily + "/Cell/jewel/Value"), "x20");
  EXPECT_FALSE(game.TextAt("Popup/Quest/Daily/Remain").empty());
  EXPECT_TRUE(game.IsActive("Popup/Quest/Daily/Done1/Get"));
  ASSERT_TRUE(game.Screenshot("quest_daily"));

  ASSERT_TRUE(game.Settle());
  const size_t before = game.Saves();
  ASSERT_TRUE(game.Click(kDaily + "/Get"));
  game.StepFrames(2);
  EXPECT_TRUE(Quest(1001).rewarded);
  EXPECT_EQ(DataManager::Jewel(), jewels + 20);
  EXPECT_EQ(game.Toast(), "You received 20 jewels.");
  ASSERT_TRUE(game.Settle());
  EXPECT_EQ(game.Saves(), before);  // the claim only marks the popup
  // The rebuilt list puts the claimed quest last: the first row is now the unclaimed one.
  EXPECT_FALSE(game.IsActive(kDaily + "/Get"));
  EXPECT_TRUE(game.IsActive(kDaily + "/Locked"));

  // The done-count widget shows its reward in the reward popup and saves at once.
  ASSERT_TRUE(game.Click("Popup/Quest/Daily/Done1/Get"));
  game.StepFrames(2);
  ASSERT_TRUE(game.Settle());
  EXPECT_TRUE(Quest(1051).rewarded);
  EXPECT_EQ(DataManager::Jewel(), jewels + 70);
  ASSERT_EQ(game.Saves(), before + 1);
  EXPECT_EQ(game.LastSaved(), (PopupGame::Categories{"user", "time", "quest"}));
  EXPECT_TRUE(game.IsActive("Popup/Quest/Daily/Done1/Done"));
  EXPECT_TRUE(game.IsActive("Popup/Reward"));
  game.StepSeconds(0.5);
  ASSERT_TRUE(game.Click("Popup/Reward/Confirm"));
  game.StepSeconds(0.3);

  // The weekly page: its own list, done-count widgets and countdown to Monday.
  ASSERT_TRUE(game.Click("Popup/Quest/Tabs/Weekly"));
  game.StepFrames(2);
  EXPECT_TRUE(game.IsActive("Popup/Quest/Weekly"));
  EXPECT_FALSE(game.IsActive("Popup/Quest/Daily"));
  EXPECT_TRUE(game.IsActive("Popup/Quest/Weekly/List/Viewport/Content/QuestItem"));
  EXPECT_EQ(game.TextAt("Popup/Quest/Weekly/Done1/Progress/Count"), std::to_string(Quest(2051).cur) + "/3");
  EXPECT_FALSE(game.TextAt("Popup/Quest/Weekly/Remain").empty());
  ASSERT_TRUE(game.Click("Popup/Quest/Tabs/Daily"));
  game.StepFrames(2);

  // Closing saves the marked claim once; a second opening and closing saves nothing.
  ASSERT_NO_FATAL_FAILURE(game.CloseWith("Popup/Quest/Close"));
  ASSERT_EQ(game.Saves(), before + 2);
  EXPECT_EQ(game.LastSaved(), (PopupGame::Categories{"user", "hero", "quest", "achievement"}));
  ASSERT_NO_FATAL_FAILURE(game.Open("Hud/Quest"));
  ASSERT_NO_FATAL_FAILURE(game.CloseWith("Popup/Quest/Close"));
  EXPECT_EQ(game.Saves(), before + 2);
}

// value 10, value_inc 10, reward 20 jewels: 25 done at level 1 pays twice the reward, keeps 5 and
// reaches level 2 (target 20); the top level offers no claim; the popup reopens on its tab.
TEST(QuestPopupsTest, AchievementsClaimByLevelNamePaidRewardAndStopAtTheTopLevel) {
  PopupGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  for (AchievementData& a : *DataManager::AchievementList()) a.cur = 0;
  for (QuestData& q : *DataManager::QuestList()) q.cur = 0;
  // The HUD's badge keeps to the popup's rule.
  auto hudBadge = [] {
    InGameUI::Instance()->UpdateRedDot();
    return InGameUI::Instance()->goAchieveRedDot->activeSelf();
  };
  AchievementData& kills = Achievement(3001);
  ASSERT_EQ(kills.MetaData()->value, 10);
  kills.cur = 25;
  kills.lv = 1;
  EXPECT_TRUE(hudBadge());
  const int64_t jewels = DataManager::Jewel();
  ASSERT_NO_FATAL_FAILURE(game.Open("Hud/Achieve"));
  ASSERT_TRUE(game.Click("Popup/Quest/Tabs/Achieve"));
  game.StepFrames(2);
  ASSERT_TRUE(game.IsActive("Popup/Quest/Achieve"));
  EXPECT_TRUE(game.IsActive("Popup/Quest/Tabs/Achieve/RedDot"));
  EXPECT_EQ(game.TextAt(kAchieve + "/Progress/Count"), "25/10");
  EXPECT_EQ(game.TextAt(kAchieve + "/Cell/jewel/Value"), "x40");
  EXPECT_NE(game.TextAt(kAchieve + "/Title").find("Lv. 1"), std::string::npos);
  ASSERT_TRUE(game.Screenshot("quest_achievements"));

  ASSERT_TRUE(game.Click(kAchieve + "/Get"));
  game.StepFrames(2);
  EXPECT_EQ(DataManager::Jewel(), jewels + 40);
  EXPECT_EQ(kills.cur, 5);
  EXPECT_EQ(kills.lv, 2);
  EXPECT_EQ(kills.Max(), 20);
  EXPECT_EQ(game.Toast(), "You received 40 jewels.");
  EXPECT_FALSE(game.IsActive("Popup/Quest/Tabs/Achieve/RedDot"));

  // At the top level nothing is claimable, however far the count ran, and no badge lights.
  kills.lv = kills.MetaData()->max_level;
  kills.cur = 1'000'000;
  EXPECT_FALSE(hudBadge());
  ASSERT_NO_FATAL_FAILURE(game.CloseWith("Popup/Quest/Close"));
  ASSERT_NO_FATAL_FAILURE(game.Open("Hud/Quest"));
  ASSERT_TRUE(game.IsActive("Popup/Quest/Achieve"));  // reopened on the last tab
  EXPECT_EQ(game.TextAt(kAchieve + "/Progress/Count"), game.Text(LanguageID::COMMON_MAX_LEVEL));
  EXPECT_FALSE(game.IsActive(kAchieve + "/Get"));
  EXPECT_FALSE(game.IsActive("Popup/Quest/Tabs/Achieve/RedDot"));
  PopupAchievementItem* row = game.Node(kAchieve)->GetComponent<PopupAchievementItem>();
  row->OnClickGetReward();
  EXPECT_EQ(kills.lv, kills.MetaData()->max_level);
  EXPECT_EQ(DataManager::Jewel(), jewels + 40);
}

TEST(QuestPopupsTest, WeeklyResetIsTheNextMonday) {
  const struct {
    const char* now;
    const char* end;
  } cases[] = {
      {"2026-12-28T10:00:00Z", "2027-01-04T00:00:00Z"},  // a Monday: the one a week later
      {"2027-01-03T23:00:00Z", "2027-01-04T00:00:00Z"},  // Sunday night: an hour left
      {"2026-12-30T00:00:00Z", "2027-01-04T00:00:00Z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.now);
    const auto now = base::DateTime::Parse(c.now);
    const auto end = base::DateTime::Parse(c.end);
    ASSERT_TRUE(now && end);
    EXPECT_EQ(PopupQuest::WeekEndDay(*now).Ticks(), end->Ticks());
  }
}

}  // namespace
