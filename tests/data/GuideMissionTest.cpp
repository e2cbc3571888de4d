// Guide missions: counting and reaching reports, the banner and the guide pointer, the update
// event, the intro rule, the seeds of the reaching missions, the chain's advance and the guide
// each mission type shows.
#include <cstdint>
#include <functional>

#include "data/spec/GuideMissionMetaData.h"
#include "tests/data/GameRulesTestSupport.h"

namespace {

// Counts how often the mission manager raises its update event. A test reads the count to tell a
// report that was processed from one that was ignored, even when the mission's counter looks the
// same after both.
class GuideMissionTest : public GameRulesTestBase {
 protected:
  // The base must run first because it creates the manager that the listener is added to. The
  // listener captures this fixture, and gtest builds a new one for each test, so the count starts
  // at 0.
  void SetUp() override {
    GameRulesTestBase::SetUp();
    missions->OnMissionUpdated.Add([this] { ++updates; });
  }
  TrainingData& Training(int32_t id) { return Find(*DataManager::TrainingList(), id); }
  int updates = 0;
};

// Four reports raise four events here, including the two whose type does not match the mission. A
// mismatch leaves the counter alone but is still announced to listeners.
TEST_F(GuideMissionTest, CountingMissionAddsPastItsTargetAndAnnouncesOnce) {
  AddGameScene();
  ASSERT_EQ(Mission().id, 10001);  // UP_TRAINING_GOLD, target 5
  Mission().c = 4;
  // Set by hand so that the check below can see completion put it back to NONE.
  missions->CurGuideMission = GuideMissionType::UP_TRAINING_GOLD;

  // 4 + 3 gives 7 against a target of 5: the sum is not cut off at the target. The banner belongs
  // to the report that crosses the target, so the later step from 7 to 8 shows none.
  missions->ReportMission(GuideMissionType::UP_TRAINING_GOLD, 3);
  EXPECT_EQ(Mission().c, 7);
  EXPECT_TRUE(Mission().IsDone());
  EXPECT_EQ(missions->CurGuideMission, GuideMissionType::NONE);
  EXPECT_EQ(noti->shown, std::vector<std::string>{"mission 10001"});

  missions->ReportMission(GuideMissionType::UP_TRAINING_GOLD, 1);
  EXPECT_EQ(Mission().c, 8);
  EXPECT_EQ(noti->shown.size(), 1u);

  missions->ReportMission(GuideMissionType::USE_SKILL, 1);  // another type
  missions->ReportReachMission(GuideMissionType::GET_HERO, 40);
  EXPECT_EQ(Mission().c, 8);
  EXPECT_EQ(updates, 4) << "every report that is not ignored raises the event";
  EXPECT_TRUE(saves.empty()) << "the callers save";
}

// A reaching report replaces the counter instead of adding to it: 9 becomes 5, then 10. Meeting
// the target exactly is enough to be done.
TEST_F(GuideMissionTest, ReachingMissionTakesTheValueEvenWhenLower) {
  Mission() = GuideMissionData(10002);  // CLEAR_STAGE_UPTO, target 10
  // Building the record by id has already seeded the counter from the account, so the starting
  // value is written afterwards.
  Mission().c = 9;
  missions->ReportReachMission(GuideMissionType::CLEAR_STAGE_UPTO, 5);
  EXPECT_EQ(Mission().c, 5);
  EXPECT_FALSE(Mission().IsDone());
  missions->ReportReachMission(GuideMissionType::CLEAR_STAGE_UPTO, 10);
  EXPECT_TRUE(Mission().IsDone()) << "no banner in the scene's absence, and no crash";
  EXPECT_EQ(updates, 2);
}

// Both causes stop a report before the event is raised, so the event count stays 0 as well as the
// counter.
TEST_F(GuideMissionTest, IntroBattleAndMissingMissionIgnoreReports) {
  battle->intro = true;
  missions->ReportMission(GuideMissionType::UP_TRAINING_GOLD, 3);
  missions->ReportReachMission(GuideMissionType::UP_TRAINING_GOLD, 3);
  EXPECT_EQ(Mission().c, 0);
  EXPECT_EQ(updates, 0);

  battle->intro = false;
  // From here on Mission() must not be called, since it dereferences this pointer. With no current
  // mission, the content check below answers that contents are open.
  DataManager::User()->guideMission.reset();
  missions->ReportMission(GuideMissionType::UP_TRAINING_GOLD, 3);
  EXPECT_EQ(updates, 0);
  EXPECT_TRUE(missions->CanUseContents(GuideMissionType::CLEAR_DUNGEON_LV_GOLD));
}

// Each type draws its starting value from one part of the account, and nearly every source gets a
// different number so that a mix-up shows. The dungeon fields hold the next level, so 4 seeds 3.
// The mastery total is 5 + 7 = 12. The skill seed is 4 + 2 = 6, from the hero's skill and own
// levels.
TEST_F(GuideMissionTest, ReachingMissionsSeedFromThePlayersState) {
  UserData& u = *DataManager::User();
  // Only the low 32 bits reach the mission's counter, so 2^32 + 11 seeds 11.
  u.accHeroSummon = (int64_t{1} << 32) + 11;
  u.accWeaponSummon = 12;
  u.accRingSummon = 13;
  u.accMissionClear = 14;
  u.accMissionCount = -1;
  u.stage = 15;
  u.level = 16;
  u.classLevel = 2;
  u.dungeonGoldClear = 1;
  u.dungeonExpClear = 4;
  u.dungeonOreClear = 6;
  u.accBoostCoinCount = 3;
  u.accBoostOreCount = 1;
  Training(40007).lv = 21;
  Training(40008).lv = 22;
  Training(40001).lv = 5;
  Training(40002).lv = 7;
  HeroData& title = *manager->GetHeroData(10001);
  title.skillLevel = 50;  // the title hero counts for stars, not for skill levels
  HeroData& hero = *manager->GetHeroData(10003);
  hero.SetNewHeroData();  // star 3
  hero.skillLevel = 4;
  hero.ownLevel = 2;
  // A hero adds its stars minus one, and an unowned hero with 0 stars adds nothing rather than -1.
  // The new hero's 3 stars therefore give the 2 in the expected sum below.
  const int32_t titleStars = title.star > 0 ? title.star - 1 : 0;

  using T = GuideMissionType;
  const std::vector<std::pair<T, int32_t>> cases = {
      {T::UP_TRAINING_GOLD, 77},  // counting: keeps its counter
      {T::ACTIVATE_BOOST, 2},
      {T::REACH_TRAINING_GOLD_ATTACK, 21},
      {T::REACH_TRAINING_GOLD_HEALTH, 22},
      {T::REACH_TRAINING_GOLD_CRIT_DMG, 0},  // no training record 40009
      {T::GET_HERO, 11},
      {T::GET_WEAPON, 12},
      {T::GET_RING, 13},
      {T::MISSION_CLEAR, 14},
      {T::CLEAR_STAGE_UPTO, 15},
      {T::REACH_TRAINING_STAT_TOTAL, 12},
      {T::REACH_LEVEL_UPTO, 16},
      {T::REACH_TRAINING_STAT_ATK, 5},
      {T::REACH_TRAINING_STAT_HP, 7},
      {T::REACH_TRAINING_STAT_CRI_DMG, 0},
      {T::REACH_PASS_PROMOTION, 2},
      {T::CLEAR_DUNGEON_LV_GOLD, 0},
      {T::CLEAR_DUNGEON_LV_EXP, 3},
      {T::CLEAR_DUNGEON_LV_ORE, 5},
      {T::REACH_UP_SKILL, 6},
      {T::REACH_PROMOTE_HERO, 2 + titleStars},
      {T::TRY_MISSION, -1},
  };
  GuideMissionMetaData row;
  row.id = 10001;
  row.value = 1000;
  for (const auto& [type, seed] : cases) {
    SCOPED_TRACE(static_cast<int>(type));
    row.type = type;
    GuideMissionData made(&row);
    // 77 matches no seed, so a reaching type must overwrite it, while the counting type has to
    // keep it.
    made.c = 77;
    made.InitData();
    EXPECT_EQ(made.c, seed);
  }
  // A record made by id (as the chain does) is seeded at once; a refresh re-seeds it.
  GuideMissionData byId(10004);
  EXPECT_EQ(byId.c, 0);
  u.dungeonGoldClear = 3;
  byId.UpdateData();
  EXPECT_EQ(byId.c, 2);
  // At the lowest next level there is nothing below it: held there, not wrapped to the top.
  u.dungeonGoldClear = INT32_MIN;
  byId.UpdateData();
  EXPECT_EQ(byId.c, INT32_MIN);
}

// The next mission is the next id that has a row, so 10002 leads to 10004. Its counter comes from
// the account: a gold dungeon field of 3 seeds 2.
TEST_F(GuideMissionTest, ChainSkipsGapsSeedsTheNextAndStaysOnTheLastRow) {
  missions->ChangeToNextMission();  // outside the game scene: no HUD, still advances
  EXPECT_EQ(Mission().id, 10002);
  EXPECT_EQ(Mission().c, DataManager::User()->stage) << "a reaching mission starts from the state";

  AddGameScene();
  DataManager::User()->dungeonGoldClear = 3;
  // Set so that the false read after the advance proves the flag does not carry over to the new
  // record.
  Mission().r = true;
  missions->ChangeToNextMission();
  EXPECT_EQ(Mission().id, 10004) << "10003 has no row";
  EXPECT_EQ(Mission().c, 2);
  EXPECT_FALSE(Mission().r);
  EXPECT_EQ(hud->calls, (std::vector<std::string>{"RefreshAll", "GuideReset"}));
  EXPECT_EQ(lobby->calls, std::vector<std::string>{"Guide -1 1"});

  // 10006 is the last row. The counter of 25 survives, which shows the record is kept and not
  // built and seeded again, yet the HUD and lobby are still refreshed as on a real advance.
  Mission() = GuideMissionData(10006);
  Mission().c = 25;
  hud->calls.clear();
  lobby->calls.clear();
  missions->ChangeToNextMission();
  EXPECT_EQ(Mission().id, 10006);
  EXPECT_EQ(Mission().c, 25);
  EXPECT_EQ(hud->calls, (std::vector<std::string>{"RefreshAll", "GuideReset"}));
  EXPECT_EQ(lobby->calls, std::vector<std::string>{"Guide -1 1"});
  EXPECT_TRUE(saves.empty()) << "the caller saves";
}

// The call lists are compared whole, so an extra call or a changed order fails as well as a
// missing one. Types 10006 and 10024 refresh several tabs before the closing guide call, where the
// others go to one place.
TEST_F(GuideMissionTest, GuidePointsWhereEachMissionTypeWants) {
  AddGameScene();
  struct Case {
    int32_t type;
    std::vector<std::string> hud;
    std::vector<std::string> lobby;
  };
  const std::vector<Case> cases = {
      {10001, {}, {"Refresh 2 0", "Guide 2 1"}},
      {10003, {}, {"Refresh 2 0", "Guide 2 1"}},
      {10004, {}, {"Refresh 1 0", "Guide 1 1"}},
      {10009, {}, {"Refresh 1 0", "Guide 1 1"}},
      {10005, {}, {"Refresh -1 1"}},
      {10007, {"UpdateData", "GuideMissionClearStage"}, {}},
      {10010, {}, {"Refresh 4 0", "Guide 4 1"}},
      {10012, {}, {"Refresh 4 0", "Guide 4 1"}},
      {10013, {"UpdateData", "GuideAchieveStage"}, {}},
      {10014, {"UpdateData", "GuideAttendanceStage"}, {}},
      {10015, {"UpdateData", "GuideBoostStage"}, {}},
      {10016, {"UpdateData"}, {}},
      {10006, {}, {"Refresh -1 1", "Refresh 2 0", "Refresh 1 0", "Refresh 4 0", "Guide -1 1"}},
      {10024, {}, {"Refresh -1 1", "Refresh 2 0", "Refresh 1 0", "Refresh 4 0", "Guide -1 1"}},
  };
  GuideMissionMetaData row;
  row.id = 10001;
  row.value = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    row.type = static_cast<GuideMissionType>(c.type);
    // The type has to be set on the row before the record is built from it.
    Mission() = GuideMissionData(&row);
    hud->calls.clear();
    lobby->calls.clear();
    missions->ShowMissionGuide();
    EXPECT_EQ(missions->CurGuideMission, row.type);
    EXPECT_EQ(hud->calls, c.hud);
    EXPECT_EQ(lobby->calls, c.lobby);
  }
  // Goes back to a record made by id, so the account's mission no longer rests on the local row
  // when the test ends.
  Mission() = GuideMissionData(10001);
}

// With the chain at 10002, the types of rows 10001 and 10002 are open, so the current mission
// already counts as reached. The gold dungeon first appears at 10004 and stays closed.
TEST_F(GuideMissionTest, ContentsOpenOnceTheChainReachesTheirFirstMission) {
  Mission() = GuideMissionData(10002);
  EXPECT_TRUE(missions->CanUseContents(GuideMissionType::UP_TRAINING_GOLD));
  EXPECT_TRUE(missions->CanUseContents(GuideMissionType::CLEAR_STAGE_UPTO));
  EXPECT_FALSE(missions->CanUseContents(GuideMissionType::CLEAR_DUNGEON_LV_GOLD));
}

}  // namespace
