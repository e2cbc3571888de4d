// The boost, attendance, seven-day and play-time popups as a player meets them: opened from the
// HUD, claimed through their buttons, checked against the data manager and the saves the
// devserver received; each popup is photographed into the build tree.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/DataManager.h"
#include "data/records/TimeData.h"
#include "data/records/TimeEventData.h"
#include "data/records/UserData.h"
#include "data/Util.h"
#include "engine/Text.h"
#include "screen/lobby/LobbyTop.h"
#include "screen/lobby/LobbyUI.h"
#include "tests/popups/GamePopupFixture.h"

namespace {

using Categories = PopupGame::Categories;

TEST(EventPopupsTest, ThirtyDayAttendanceClaimsTodaysCellOnceAndCyclesAfterDayThirty) {
  PopupGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  TimeData& time = *DataManager::Time();
  time.att30Day = 29;
  time.bAtt30Rewarded = false;
  ASSERT_NO_FATAL_FAILURE(game.Open("Hud/Attendance30"));
  ASSERT_TRUE(game.IsActive("Popup/Attendance"));
  EXPECT_TRUE(game.IsActive("Popup/Attendance/Days/Day30/Get"));
  EXPECT_FALSE(game.IsActive("Popup/Attendance/Days/Day29/Get"));
  EXPECT_TRUE(game.IsActive("Popup/Attendance/Days/Day1/Done"));
  EXPECT_TRUE(game.IsActive("Popup/Attendance/Days/Day29/Done"));
  EXPECT_EQ(game.TextAt("Popup/Attendance/Days/Day30/Day"), "Day 30");
  ASSERT_TRUE(game.Screenshot("attendance"));

  // Day 30 pays a hero: the save carries the hero category with user and time.
  ASSERT_TRUE(game.Settle());
  const size_t before = game.Saves();
  ASSERT_TRUE(game.Click("Popup/Attendance/Days/Day30/Get"));
  game.StepFrames(2);
  ASSERT_TRUE(game.Settle());
  EXPECT_EQ(time.att30Day, 30);
  EXPECT_TRUE(time.bAtt30Rewarded);
  ASSERT_EQ(game.Saves(), before + 1);
  EXPECT_EQ(game.LastSaved(), (Categories{"user", "hero", "time"}));
  EXPECT_TRUE(game.IsActive("Popup/Reward"));
  EXPECT_FALSE(game.IsActive("Popup/Attendance/Days/Day30/Get"));
  game.StepSeconds(0.5);
  ASSERT_TRUE(game.Click("Popup/Reward/Confirm"));
  game.StepSeconds(0.3);
  ASSERT_NO_FATAL_FAILURE(game.CloseWith("Popup/Attendance/Close"));

  // The next day starts over at day 1 with no cell claimed.
  game.RollDay();
  ASSERT_NO_FATAL_FAILURE(game.Open("Hud/Attendance30"));
  EXPECT_TRUE(game.IsActive("Popup/Attendance/Days/Day1/Get"));
  EXPECT_FALSE(game.IsActive("Popup/Attendance/Days/Day1/Done"));
  EXPECT_FALSE(game.IsActive("Popup/Attendance/Days/Day30/Done"));
}

TEST(EventPopupsTest, SevenDayEventClaimsTheNextDayAndSavesOnceOnClosing) {
  PopupGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  TimeData& time = *DataManager::Time();
  time.attDay = 3;
  time.bAttRewarded = false;
  ASSERT_TRUE(game.Settle());
  const size_t before = game.Saves();
  // Opening and closing without a claim saves nothing.
  ASSERT_NO_FATAL_FAILURE(game.Open("Hud/Attendance"));
  ASSERT_NO_FATAL_FAILURE(game.CloseWith("Popup/SevenDayEvent/Close"));
  EXPECT_EQ(game.Saves(), before);

  ASSERT_NO_FATAL_FAILURE(game.Open("Hud/Attendance"));
  for (int day = 1; day <= 3; ++day) EXPECT_TRUE(game.IsActive("Popup/SevenDayEvent/Days/Day" + std::to_string(day) + "/Done"));
  EXPECT_TRUE(game.IsActive("Popup/SevenDayEvent/Days/Day4/Get"));
  EXPECT_FALSE(game.IsActive("Popup/SevenDayEvent/Days/Day5/Get"));
  EXPECT_FALSE(game.TextAt("Popup/SevenDayEvent/Remain").empty());
  ASSERT_TRUE(game.Screenshot("seven_day_event"));
  const int64_t scrolls = DataManager::Scroll();
  ASSERT_TRUE(game.Click("Popup/SevenDayEvent/Days/Day4/Get"));
  game.StepFrames(2);
  EXPECT_EQ(time.attDay, 4);
  EXPECT_EQ(DataManager::Scroll(), scrolls + 5);
  EXPECT_FALSE(game.IsActive("Popup/SevenDayEvent/Days/Day4/Get"));
  EXPECT_FALSE(game.IsActive("Popup/SevenDayEvent/Days/Day5/Get"));  // one a day
  ASSERT_TRUE(game.Settle());
  EXPECT_EQ(game.Saves(), before);
  game.StepSeconds(0.5);
  ASSERT_TRUE(game.Click("Popup/Reward/Confirm"));
  game.StepSeconds(0.3);
  ASSERT_NO_FATAL_FAILURE(game.CloseWith("Popup/SevenDayEvent/Close"));
  ASSERT_EQ(game.Saves(), before + 1);
  EXPECT_EQ(game.LastSaved(), (Categories{"user", "hero", "time", "quest"}));
}

// Thresholds 600, 1200, 1800, 2700 and 3600 s with 1,900 s played: 31M of 60M, three rows to
// receive. A button left on screen across the daily roll-over pays nothing on the new day.
TEST(EventPopupsTest, PlayTimeRowsPayWhenReachedAndNotAcrossTheRollOver) {
  PopupGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  TimeData& time = *DataManager::Time();
  time.timeEvent = 1900;
  ASSERT_NO_FATAL_FAILURE(game.Open("Hud/TimeEvent"));
  const std::string rows = "Popup/TimeEvent/Rows/Row";
  EXPECT_EQ(game.TextAt("Popup/TimeEvent/Active"), "31M/60M");
  EXPECT_NEAR(game.FillAt("Popup/TimeEvent/Gauge/Fill"), 1900.0f / 3600.0f, 0.01f);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(game.IsActive(rows + std::to_string(i) + "/Receive"), i < 3);
    EXPECT_EQ(game.IsActive(rows + std::to_string(i) + "/Locked"), i >= 3);
  }
  EXPECT_EQ(game.TextAt(rows + "0/Time"), "10M");
  EXPECT_EQ(game.TextAt(rows + "0/Reward"), "x20");
  ASSERT_TRUE(game.Screenshot("time_event"));

  ASSERT_TRUE(game.Settle());
  const size_t before = game.Saves();
  const int64_t jewels = DataManager::Jewel();
  ASSERT_TRUE(game.Click(rows + "0/Receive"));
  game.StepFrames(2);
  ASSERT_TRUE(game.Settle());
  EXPECT_EQ(DataManager::Jewel(), jewels + 20);
  EXPECT_EQ(LobbyUI::Top()->textJewel->text, Util::GetConvertUnit(jewels + 20)) << "the top bar shows the new count";
  EXPECT_TRUE(time.listTimeEvent[0].rewarded);
  EXPECT_TRUE(game.IsActive(rows + "0/Received"));
  ASSERT_EQ(game.Saves(), before + 1);
  EXPECT_EQ(game.LastSaved(), (Categories{"user", "time"}));
  game.StepSeconds(0.5);
  ASSERT_TRUE(game.Click("Popup/Reward/Confirm"));
  game.StepSeconds(0.3);

  game.RollDay();
  ASSERT_TRUE(game.Settle());
  const size_t afterRoll = game.Saves();
  ASSERT_TRUE(game.IsActive(rows + "1/Receive"));  // still on screen from yesterday
  ASSERT_TRUE(game.Click(rows + "1/Receive"));
  game.StepFrames(2);
  ASSERT_TRUE(game.Settle());
  EXPECT_EQ(DataManager::Jewel(), jewels + 20);
  EXPECT_FALSE(time.listTimeEvent[1].rewarded);
  EXPECT_EQ(game.Saves(), afterRoll);
  EXPECT_TRUE(game.IsActive(rows + "1/Locked"));
}

TEST(EventPopupsTest, BoostsAreFreeFirstThenCostAnAdThreeADay) {
  PopupGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  ASSERT_NO_FATAL_FAILURE(game.Open("Hud/Boost"));
  const std::string gold = "Popup/Boost/Gold/";
  EXPECT_TRUE(game.IsActive(gold + "First"));
  EXPECT_FALSE(game.IsActive(gold + "Daily"));
  ASSERT_TRUE(game.Screenshot("boost"));
  ASSERT_TRUE(game.Settle());
  const size_t before = game.Saves();

  // The first is free: no advertisement and no toast.
  ASSERT_TRUE(game.Click(gold + "Take"));
  game.StepFrames(2);
  ASSERT_TRUE(game.Settle());
  EXPECT_TRUE(game.Toast().empty());
  EXPECT_EQ(DataManager::Time()->showBoostGoldCount, 1);
  EXPECT_GT(DataManager::Time()->timeBoostGold, 0);
  EXPECT_EQ(game.TextAt(gold + "Daily"), game.Text(LanguageID::BOOST_USE_COUNT) + "(1/3)");
  EXPECT_FALSE(game.IsActive(gold + "First"));
  ASSERT_EQ(game.Saves(), before + 1);
  EXPECT_EQ(game.LastSaved(), (Categories{"user", "time", "quest"}));

  // The second plays an advertisement (the stand-in's completes), the third is free for an
  // ad-free player with the notice, the fourth is over the day's limit, ad-free or not.
  ASSERT_TRUE(game.Click(gold + "Take"));
  ASSERT_TRUE(game.StepUntil([] { return DataManager::Time()->showBoostGoldCount == 2; }, 2));
  DataManager::User()->isAdFree = true;
  ASSERT_TRUE(game.Click(gold + "Take"));
  game.StepFrames(2);
  EXPECT_EQ(DataManager::Time()->showBoostGoldCount, 3);
  EXPECT_EQ(game.Toast(), game.Text(LanguageID::MSG_ADS_REMOVE_NOTI));
  game.StepSeconds(3);
  ASSERT_TRUE(game.Click(gold + "Take"));
  game.StepFrames(2);
  EXPECT_EQ(DataManager::Time()->showBoostGoldCount, 3);
  EXPECT_EQ(game.Toast(), game.Text(LanguageID::MSG_NOT_ENOUGH_ADS_DAILY));
  EXPECT_EQ(game.TextAt(gold + "Daily"), game.Text(LanguageID::BOOST_USE_COUNT) + "(3/3)");
}

// Every claim saves the categories its grant touched with the user record: at once, or on closing
// for the seven-day event.
TEST(EventPopupsTest, ClaimsSaveTheCategoriesTheirRewardsTouched) {
  PopupGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  auto attendance = [](int32_t claimed) {
    DataManager::Time()->att30Day = claimed;
    DataManager::Time()->bAtt30Rewarded = false;
  };
  const struct Case {
    const char* name;
    std::function<void()> prepare;
    const char* open;
    const char* press;
    const char* close;
    bool savesOnClosing;
    Categories saved;
  } cases[] = {
      {"attendance jewels", [&] { attendance(0); }, "Hud/Attendance30", "Popup/Attendance/Days/Day1/Get",
       "Popup/Attendance/Close", false, {"user", "time"}},
      {"attendance equipment", [&] { attendance(5); }, "Hud/Attendance30", "Popup/Attendance/Days/Day6/Get",
       "Popup/Attendance/Close", false, {"user", "time", "equipment"}},
      {"seven-day equipment", [] { DataManager::Time()->attDay = 2; }, "Hud/Attendance",
       "Popup/SevenDayEvent/Days/Day3/Get", "Popup/SevenDayEvent/Close", true,
       {"user", "hero", "time", "equipment", "quest"}},
      {"play time", [] { DataManager::Time()->timeEvent = 700; }, "Hud/TimeEvent",
       "Popup/TimeEvent/Rows/Row0/Receive", "Popup/TimeEvent/Close", false, {"user", "time"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare();
    ASSERT_NO_FATAL_FAILURE(game.Open(c.open));
    ASSERT_TRUE(game.Settle());
    const size_t before = game.Saves();
    ASSERT_TRUE(game.Click(c.press));
    game.StepSeconds(0.5);
    // A new item can bring its limited package, whose offer opens on top.
    if (PopupGame::IsShown(ePopupType::LimitPack)) {
      ASSERT_TRUE(game.Close(ePopupType::LimitPack));
    }
    ASSERT_TRUE(game.Click("Popup/Reward/Confirm"));
    game.StepSeconds(0.3);
    ASSERT_TRUE(game.Settle());
    EXPECT_EQ(game.Saves(), before + (c.savesOnClosing ? 0 : 1));
    ASSERT_NO_FATAL_FAILURE(game.CloseWith(c.close));
    ASSERT_EQ(game.Saves(), before + 1);
    EXPECT_EQ(game.SavedCategories(before), c.saved);
  }
}

}  // namespace
