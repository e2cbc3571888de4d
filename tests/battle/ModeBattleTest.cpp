// The side modes: entered through the in-game manager, played to a win or a loss, with the
// player's ledger and the saves before and after, and the return to the stage battle.
#include <algorithm>

#include "battle/BackgroundConnector.h"
#include "battle/BackgroundManager.h"
#include "battle/BanditBattleController.h"
#include "battle/DungeonBattleController.h"
#include "battle/MissionBattleController.h"
#include "battle/PromotionBattleController.h"
#include "battle/UnitBoss.h"
#include "data/records/MissionData.h"
#include "data/spec/ClassUpMetaData.h"
#include "data/spec/MissionMetaData.h"
#include "tests/battle/StageBattleTestSupport.h"

namespace battletest {
namespace {

using base::Decimal;

// Enters a side mode through InGameManager, brings enemies to a known health and watches the
// player's ledger. Tests compare against values read just before the step under test, because the
// same player runs through several cases.
class ModeBattleTest : public StageBattleFixture {
 protected:
  // Tells the broad save after a win from narrow ones by size: more than five categories. A save
  // of the user category alone does not count.
  int AllSaves() const {
    return static_cast<int>(
        std::count_if(saves.begin(), saves.end(), [](const RecordedSave& s) { return s.categories.size() > 5; }));
  }
  bool Fighting() { return InGameManager::Battle() != nullptr && InGameManager::Battle()->State() == eBattleState::Battle; }
  // Looked up by path on each call instead of kept, and null while no such node exists, so waits
  // can poll it.
  UnitBoss* Boss() {
    engine::Node* n = host.GetEngine().ActiveScene().FindByPath("Game/Battle/Enemies/Boss");
    return n ? n->GetComponent<UnitBoss>() : nullptr;
  }
  // Every live enemy falls to its next hit.
  static void Weaken() {
    for (const auto& ref : InGameManager::Battle()->listBattleUnit) {
      UnitBase* u = ref.Get();
      // Enemies at 1 or less are left alone, so one that has already fallen is not lifted back to
      // 1.
      if (u != nullptr && u->Team() == eUnitTeam::Enemy && u->hp > Decimal(int32_t{1})) u->hp = Decimal(int32_t{1});
    }
  }
  // No enemy can fall.
  static void Harden() {
    for (const auto& ref : InGameManager::Battle()->listBattleUnit) {
      UnitBase* u = ref.Get();
      if (u != nullptr && u->Team() == eUnitTeam::Enemy) u->hp = u->maxHp = Decimal(int64_t{1000000000000});
    }
  }
  // Steps through the monster waves (each monster falling to its first hit) up to the boss fight.
  bool ReachBoss() {
    return StepUntil(
        [&] {
          BattleController* b = InGameManager::Battle();
          // Weakening is repeated on every step because each wave brings fresh monsters, and stops
          // at the boss so that the fight starts with it at full health.
          if (!b->IsBoss()) Weaken();
          return b->IsBoss() && Fighting() && Boss() != nullptr;
        },
        60);
  }
  static void SetScroll(int64_t n) {
    DataManager* dm = DataManager::Instance();
    // Spending the whole balance first makes the result n whatever the player held before.
    dm->UseScroll(DataManager::Scroll());
    dm->AddScroll(n);
  }
  bool BackToStage() {
    return StepUntil([] { return InGameManager::BattleMode() == eBattleMode::Stage &&
                                 dynamic_cast<StageBattleController*>(InGameManager::Battle()) != nullptr; },
                     5);
  }
};

TEST_F(ModeBattleTest, PromotionWinRaisesTheClassLevelAndALossChangesNothing) {
  StartBattle();
  UserData* user = DataManager::User();
  // The loss comes first and must leave the class level alone; the win then starts from the same
  // level.
  for (bool win : {false, true}) {
    SCOPED_TRACE(win ? "win" : "loss");
    const int32_t before = user->classLevel;
    InGameManager::EnterBattle(eBattleMode::Promotion);
    auto* promotion = dynamic_cast<PromotionBattleController*>(InGameManager::Battle());
    ASSERT_NE(promotion, nullptr);
    ASSERT_NE(promotion->classUpData, nullptr);
    EXPECT_EQ(promotion->classUpData->class_level, before + 1);
    ASSERT_TRUE(StepUntil([&] { return Fighting(); }, 30));
    ASSERT_NE(Boss(), nullptr);
    EXPECT_FLOAT_EQ(promotion->GetEnemyHpRate(), 1.0f);
    saves.clear();
    if (win) {
      Boss()->hp = Decimal(int32_t{1});
      ASSERT_TRUE(StepUntil([&] { return user->classLevel == before + 1; }, 10));
      EXPECT_EQ(AllSaves(), 1);
    } else {
      Boss()->hp = Boss()->maxHp = Decimal(int64_t{1000000000000});
      // The boss cannot fall, so a time limit of 2 s ends the fight.
      promotion->clearCompleteTime = 2.0f;
      ASSERT_TRUE(StepUntil([&] { return InGameManager::Battle()->State() == eBattleState::End; }, 10));
      EXPECT_EQ(user->classLevel, before);
    }
    StepSeconds(3);
    EXPECT_EQ(InGameManager::BattleMode(), eBattleMode::Stage) << "back to the stage battle";
    ASSERT_NE(dynamic_cast<StageBattleController*>(InGameManager::Battle()), nullptr);
    EXPECT_EQ(user->classLevel, win ? before + 1 : before);
  }
}

// The return to the stage battle runs on battle time: at speed x2 it comes after half the frames.
TEST_F(ModeBattleTest, TheReturnAfterALossRunsOnBattleTime) {
  StartBattle();
  UserData* user = DataManager::User();
  for (float speed : {1.0f, 2.0f}) {
    SCOPED_TRACE(speed);
    user->timescale = speed;
    InGameManager::EnterBattle(eBattleMode::Promotion);
    BattleController* battle = InGameManager::Battle();
    ASSERT_TRUE(StepUntil([&] { return Fighting(); }, 30));
    Harden();
    battle->GiveUp();
    ASSERT_EQ(battle->State(), eBattleState::End);
    int frames = 0;
    // The cap of 200 frames turns a return that never comes into a failed expectation instead of
    // an endless loop.
    while (InGameManager::BattleMode() != eBattleMode::Stage && frames < 200) {
      Step();
      ++frames;
    }
    // The return takes 2 s of battle time: 2 / kStep frames at speed 1, half as many at speed 2,
    // give or take one frame.
    EXPECT_NEAR(frames, 2.0 / speed / kStep, 1.0);
  }
  user->timescale = 1.0f;
}

TEST_F(ModeBattleTest, MissionWinSpendsAScrollAndClearsTheStepALossOnlyCountsTheAttempt) {
  StartBattle();
  UserData* user = DataManager::User();
  // Without this a win with a scroll left would go on to the next step instead of returning.
  DataManager::Instance()->isContinueMission = false;
  SetScroll(2);
  for (bool win : {false, true}) {
    SCOPED_TRACE(win ? "win" : "loss");
    MissionData* mission = DataManager::GetMissionData();
    ASSERT_NE(mission, nullptr);
    const MissionMetaData* row = mission->MetaData();
    ASSERT_NE(row, nullptr);
    const int32_t progress = mission->progress;
    const int64_t scroll = DataManager::Scroll(), jewel = DataManager::Jewel(), stone = DataManager::Stone(),
                  coin = DataManager::Coin();
    // The counter may be below zero before the first attempt; from -1 the first entry must still
    // give 1, which the max turns into 0 + 1.
    const int64_t cleared = user->accMissionClear, tries = std::max<int64_t>(user->accMissionCount, 0);
    InGameManager::EnterBattle(eBattleMode::Mission);
    auto* battle = dynamic_cast<MissionBattleController*>(InGameManager::Battle());
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->missionData, mission);
    // The boss fight is one wave on top of the row's monster waves: 3 in the row make 4.
    EXPECT_EQ(battle->maxWave, row->wave + 1);
    EXPECT_EQ(user->accMissionCount, tries + 1) << "every attempt counts";
    EXPECT_FLOAT_EQ(battle->clearCompleteTime, row->clear_time);
    ASSERT_TRUE(ReachBoss());
    EXPECT_EQ(battle->hp, battle->GetHerosMaxHp()) << "the monsters never hurt the party";
    EXPECT_EQ(DataManager::Coin(), coin) << "the monsters pay nothing";
    EXPECT_FLOAT_EQ(battle->GetEnemyHpRate(), 1.0f);
    // Saves made on entry or during the waves are not of interest; only the end of the boss fight
    // is counted.
    saves.clear();
    if (win) {
      Weaken();
      ASSERT_TRUE(StepUntil([&] { return mission->progress == progress + 1; }, 10));
      EXPECT_EQ(DataManager::Scroll(), scroll - 1);
      EXPECT_EQ(DataManager::Jewel(), jewel + row->rwd_jewel);
      EXPECT_EQ(DataManager::Stone(), stone + row->rwd_stone);
      EXPECT_EQ(user->accMissionClear, cleared + 1);
      EXPECT_EQ(AllSaves(), 1);
    } else {
      Harden();
      // The waves have already used up part of the clock, so the limit is set one second past the
      // elapsed time.
      battle->clearCompleteTime = battle->clearActiveTime + 1.0f;
      ASSERT_TRUE(StepUntil([&] { return battle->State() == eBattleState::End; }, 10));
      EXPECT_EQ(mission->progress, progress);
      EXPECT_EQ(DataManager::Scroll(), scroll);
      EXPECT_EQ(DataManager::Jewel(), jewel);
      EXPECT_EQ(user->accMissionClear, cleared);
      EXPECT_EQ(AllSaves(), 0);
    }
    EXPECT_TRUE(BackToStage());
  }
}

TEST_F(ModeBattleTest, ContinuedMissionsNeedAScrollForEveryStep) {
  StartBattle();
  DataManager::Instance()->isContinueMission = true;
  // With 2 scrolls the win leaves 1 and the next step starts; with 1 it leaves 0 and the run ends.
  // The second case enters anew over the run still going from the first.
  for (int64_t scrolls : {2, 1}) {
    SCOPED_TRACE(scrolls);
    SetScroll(scrolls);
    InGameManager::EnterBattle(eBattleMode::Mission);
    auto* first = InGameManager::Battle();
    const int32_t progress = DataManager::GetMissionData()->progress;
    ASSERT_TRUE(ReachBoss());
    Weaken();
    ASSERT_TRUE(StepUntil([&] { return DataManager::GetMissionData()->progress != progress; }, 10));
    EXPECT_EQ(DataManager::Scroll(), scrolls - 1);
    // One step is enough for the next battle to replace the won one, which shows that no return
    // delay lies between.
    Step();
    if (DataManager::Scroll() > 0) {
      EXPECT_EQ(InGameManager::BattleMode(), eBattleMode::Mission) << "the next step at once";
      EXPECT_NE(InGameManager::Battle(), first);
    } else {
      EXPECT_TRUE(BackToStage()) << "no scroll left: the run ends";
      StepSeconds(3);
      EXPECT_EQ(InGameManager::BattleMode(), eBattleMode::Stage);
    }
  }
}

TEST_F(ModeBattleTest, DungeonPaysItsResourceAndOpensTheNextLevelOnlyFromTheTop) {
  StartBattle();
  UserData* user = DataManager::User();
  const DungeonMetaData* level1 = nullptr;
  for (const DungeonMetaData& row : SpecDataManager::Instance()->Dungeon()) {
    if (row.type == eDungeonType::GOLD && row.stage_id == 1) level1 = &row;
  }
  ASSERT_NE(level1, nullptr);
  // The checks below rest on these: gold must be paid for the coin to move, and a boss without
  // experience must leave it as it was.
  ASSERT_GT(level1->gold, 0);
  ASSERT_EQ(level1->boss_exp, 0);
  struct Case {
    const char* name;
    int32_t openLevel;
    bool win;
    int32_t openAfter;
  };
  // The level fought is 1 each time. With 1 open it is the top, so a win opens 2; with 3 open the
  // win changes nothing; a loss leaves 1.
  for (const Case& c : {Case{"top level beaten", 1, true, 2}, Case{"lower level beaten", 3, true, 3},
                        Case{"lost", 1, false, 1}}) {
    SCOPED_TRACE(c.name);
    user->dungeonGoldClear = c.openLevel;
    InGameManager::SetDungeonBattleData(DungeonBattleData(*level1));
    InGameManager::EnterBattle(eBattleMode::Dungeon);
    auto* battle = dynamic_cast<DungeonBattleController*>(InGameManager::Battle());
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->maxWave, level1->wave + 1);
    const int64_t coin = DataManager::Coin(), ore = DataManager::Ore();
    const Decimal exp = user->exp;
    ASSERT_TRUE(ReachBoss());
    // The earning rule is applied to one monster's gold and then multiplied: 2 waves of 3 monsters
    // pay 6 times GetEarnCoin of the row's gold.
    EXPECT_EQ(DataManager::Coin() - coin, level1->wave * level1->spawn_cnt * DataManager::GetEarnCoin(level1->gold))
        << "every monster pays the dungeon's gold";
    EXPECT_EQ(user->exp, exp);
    EXPECT_EQ(DataManager::Ore(), ore);
    EXPECT_EQ(battle->hp, battle->GetHerosMaxHp()) << "the monsters never hurt the party";
    const int64_t beforeBoss = DataManager::Coin();
    saves.clear();
    if (c.win) {
      Weaken();
      ASSERT_TRUE(StepUntil([&] { return DataManager::Coin() > beforeBoss; }, 10));
      EXPECT_EQ(DataManager::Coin() - beforeBoss, DataManager::GetEarnCoin(level1->boss_gold));
      EXPECT_EQ(user->exp, exp) << "no experience line for a boss without experience";
      EXPECT_EQ(AllSaves(), 1);
    } else {
      Harden();
      battle->clearCompleteTime = battle->clearActiveTime + 1.0f;
      ASSERT_TRUE(StepUntil([&] { return battle->State() == eBattleState::End; }, 10));
      EXPECT_EQ(DataManager::Coin(), beforeBoss);
      EXPECT_EQ(AllSaves(), 0);
    }
    EXPECT_EQ(user->dungeonGoldClear, c.openAfter);
    EXPECT_TRUE(BackToStage());
  }
}

TEST_F(ModeBattleTest, BanditRaidPaysMedalsPerBanditAndOpensTheNextStageOnAFullClear) {
  StartBattle();
  UserData* user = DataManager::User();
  // A copy, so the changed reward, count and attack do not reach the shared table.
  BanditMetaData row = *SpecDataManager::Instance()->GetBanditMetaData(1);
  row.rwd_cnt = 3;
  row.bandit_count = 5;
  row.atk = Decimal::Zero();  // a new party would fall to the first raid's blows at once
  int32_t top = 0;
  for (const BanditMetaData& r : SpecDataManager::Instance()->Bandit()) top = std::max(top, r.stage);
  struct Case {
    const char* name;
    int32_t banditStage;
    int32_t kills;  // before giving up; all five clear the raid
    int32_t stageAfter;
  };
  for (const Case& c : {Case{"gave up after three", 1, 3, 1}, Case{"full clear", 1, 5, 2},
                        Case{"full clear at the top", top, 5, top}}) {
    SCOPED_TRACE(c.name);
    user->bandit = c.banditStage;
    // A best of 4 lies below every total earned here, 9 after three bandits and 15 after five, so
    // each case sets a new one.
    user->bestGetMedal = 4;
    const int64_t medal = user->medal;
    InGameManager::SetBanditBattleData(BanditBattleData(row));
    InGameManager::EnterBattle(eBattleMode::Bandit);
    auto* battle = dynamic_cast<BanditBattleController*>(InGameManager::Battle());
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->maxWave, 5);
    saves.clear();
    for (int k = 0; k < c.kills; ++k) {
      // Waiting for wave k + 1 keeps Weaken from running in the pause after the last kill, before
      // the next bandit is there.
      ASSERT_TRUE(StepUntil([&] { return Fighting() && battle->wave == k + 1; }, 30)) << k;
      Weaken();
      ASSERT_TRUE(StepUntil([&] { return battle->MedalCount() == 3 * (k + 1); }, 10)) << k;
      // Medals go to the player with each kill, 3, 6, 9 and so on, not at the end of the raid.
      EXPECT_EQ(user->medal, medal + 3 * (k + 1));
    }
    if (c.kills < 5) {
      ASSERT_TRUE(StepUntil([&] { return Fighting(); }, 30));
      battle->GiveUp();
      EXPECT_EQ(AllSaves(), 0);
    } else {
      EXPECT_EQ(AllSaves(), 1);
    }
    EXPECT_EQ(user->medal, medal + 3 * c.kills) << "medals already paid stay";
    EXPECT_EQ(user->bestGetMedal, 3 * c.kills);
    EXPECT_EQ(user->bandit, c.stageAfter);
    EXPECT_TRUE(BackToStage());
  }
}

TEST_F(ModeBattleTest, AModeWithNothingToFightIsAFailedEntry) {
  // Literal rule: an empty wave counts as cleared, so the promotion past the table's top raises
  // the class level beyond it, and a raid whose bandit has no pool counts as a full clear.
  StartBattle();
  UserData* user = DataManager::User();
  int32_t topClass = 0;
  for (const ClassUpMetaData& r : SpecDataManager::Instance()->ClassUp()) topClass = std::max(topClass, r.class_level);
  BanditMetaData raid = *SpecDataManager::Instance()->GetBanditMetaData(1);
  raid.bandit_id = 99999;  // no pool holds it
  raid.bandit_count = 1;
  // Both modes must fall straight back to the stage and leave class level, raid stage and medals
  // as they were, with no full save, since there was no enemy to beat.
  for (eBattleMode mode : {eBattleMode::Promotion, eBattleMode::Bandit}) {
    SCOPED_TRACE(static_cast<int>(mode));
    user->classLevel = topClass;
    user->bandit = 1;
    const int64_t medal = user->medal;
    if (mode == eBattleMode::Bandit) InGameManager::SetBanditBattleData(BanditBattleData(raid));
    saves.clear();
    InGameManager::EnterBattle(mode);
    EXPECT_TRUE(BackToStage());
    // A reward handed out late, after the return, would show up in these seconds.
    StepSeconds(3);
    EXPECT_EQ(user->classLevel, topClass);
    EXPECT_EQ(user->bandit, 1);
    EXPECT_EQ(user->medal, medal);
    EXPECT_EQ(AllSaves(), 0) << "nothing was won";
  }
}

TEST_F(ModeBattleTest, BanditLimitsEndTheRaidAndTheBackgroundStays) {
  StartBattle();
  BackgroundManager* bg = BackgroundManager::Instance();
  // The stage battle walked on: its tiles leapfrogged ahead.
  ASSERT_TRUE(StepUntil([&] { return bg->activeBgIdx > 0; }, 120));
  const int32_t shown = bg->bgId;
  BanditMetaData row = *SpecDataManager::Instance()->GetBanditMetaData(1);
  // With no attack the party cannot fall, and the hardened bandit cannot either, so only the time
  // limits are left to end the raid.
  row.atk = Decimal::Zero();
  struct Case {
    const char* name;
    int32_t time;       // per bandit
    int32_t clearTime;  // the whole raid
    double endsAfter;   // seconds after the first bandit appeared
  };
  // The smaller limit decides: 6 s for the raid against 20 per bandit, then 4 per bandit against
  // 100 for the raid.
  for (const Case& c : {Case{"overall time", 20, 6, 6.0}, Case{"one bandit's time", 4, 100, 4.0}}) {
    SCOPED_TRACE(c.name);
    row.time = c.time;
    row.clear_time = c.clearTime;
    InGameManager::SetBanditBattleData(BanditBattleData(row));
    InGameManager::EnterBattle(eBattleMode::Bandit);
    auto* battle = dynamic_cast<BanditBattleController*>(InGameManager::Battle());
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(bg->bgId, shown) << "the raid keeps the background";
    EXPECT_EQ(bg->activeBgIdx, 0) << "its tiles lined up to the party again";
    EXPECT_FLOAT_EQ(bg->connector->ListBG()[0]->GetPosition().x, 0.0f);
    // Both limits are measured from the first bandit's appearance, so the seconds are counted from
    // here.
    ASSERT_TRUE(StepUntil([&] { return battle->HasTeamUnit(true); }, 5));
    Harden();
    // The end is looked for in a window of half a second either side: a 6 s limit must hold at 5.5
    // and be over by 6.5.
    StepSeconds(c.endsAfter - 0.5);
    EXPECT_NE(battle->State(), eBattleState::End);
    ASSERT_TRUE(StepUntil([&] { return battle->State() == eBattleState::End; }, 1.0));
    // Picks the first case, where the raid's own clock ran out and reads -1; in the other it still
    // has time left.
    if (c.clearTime < 10) {
      EXPECT_EQ(battle->ClearBanditTime(), -1);
      EXPECT_EQ(InGameManager::BanditClearTime(), -1.0f);
    } else {
      EXPECT_GT(battle->ClearBanditTime(), 0);
    }
    EXPECT_TRUE(BackToStage());
  }
}

}  // namespace
}  // namespace battletest
