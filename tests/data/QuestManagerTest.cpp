// Quest and achievement progress: the cap of quests, the uncapped achievements, the done-quest
// counting (daily only), the recount of the reward quests, banners, the save on a completed
// achievement, the intro rule and the term resets.
#include "tests/data/GameRulesTestSupport.h"

namespace {

class QuestManagerTest : public GameRulesTestBase {
 protected:
  void SetUp() override {
    GameRulesTestBase::SetUp();
    AddGameScene();
  }
  std::vector<std::string> Categories(size_t i) const { return saves.at(i).categories; }
};

const std::vector<std::string> kQuestSave = {"time", "quest"};

TEST_F(QuestManagerTest, DoneDailyQuestHoldsAtItsTargetAndCountsAsADoneQuest) {
  Quest(1).cur = 2;  // daily, target 3
  Quest(3).cur = 5;  // weekly, already done
  quests->ReportQuest(QuestID::KILL_MINIONS, 5, false, true);

  EXPECT_EQ(Quest(1).cur, 3) << "held at its target";
  EXPECT_EQ(Quest(2).cur, 5);
  EXPECT_EQ(Quest(3).cur, 5);
  EXPECT_EQ(noti->shown, std::vector<std::string>{"quest 1"}) << "a quest done before shows nothing";
  EXPECT_EQ(Quest(4).cur, 1) << "the daily done-quest quest";
  EXPECT_EQ(Achievement(3).cur, 1) << "the done-quest achievement";
  EXPECT_EQ(Quest(5).cur, 1) << "daily reward quest: done daily quests";
  EXPECT_EQ(Quest(6).cur, 1) << "weekly reward quest: done weekly quests";
  EXPECT_EQ(Achievement(1).cur, 5) << "the first achievement of the action";
  EXPECT_EQ(Achievement(2).cur, 0) << "only the first achievement of an action advances";
  EXPECT_NE(std::count(hud->calls.begin(), hud->calls.end(), "UpdateRedDot"), 0);
  EXPECT_TRUE(saves.empty());

  // Again: the done quest stays put and shows nothing; the second daily quest now completes and
  // feeds the done-quest count once more.
  noti->shown.clear();
  quests->ReportQuest(QuestID::KILL_MINIONS, 5, false, true);
  EXPECT_EQ(Quest(1).cur, 3);
  EXPECT_EQ(Quest(2).cur, 10);
  EXPECT_EQ(Quest(4).cur, 2);
  EXPECT_EQ(noti->shown, (std::vector<std::string>{"quest 2", "quest 4", "achievement 1"}));
  EXPECT_EQ(Quest(5).cur, 3) << "quests 1, 2 and the done-quest quest itself";
  ASSERT_EQ(saves.size(), 1u) << "achievement 1 reached 10";
  EXPECT_EQ(Categories(0), kQuestSave);
}

TEST_F(QuestManagerTest, WeeklyQuestDoesNotFeedTheDailyDoneCount) {
  Quest(3).cur = 4;
  quests->ReportQuest(QuestID::KILL_MINIONS, 1, false, true);  // only weekly quest 3 completes
  EXPECT_TRUE(Quest(3).IsDone());
  EXPECT_EQ(noti->shown, std::vector<std::string>{"quest 3"});
  EXPECT_EQ(Quest(4).cur, 0);
  EXPECT_EQ(Achievement(3).cur, 0);
  EXPECT_EQ(Quest(6).cur, 1);
}

TEST_F(QuestManagerTest, WithoutAccumulationTheCountReplacesOnlyWhenHigher) {
  Quest(2).cur = 5;  // target 10
  quests->ReportQuest(QuestID::KILL_MINIONS, 3, false, false);
  EXPECT_EQ(Quest(2).cur, 5);
  quests->ReportQuest(QuestID::KILL_MINIONS, 12, false, false);
  EXPECT_EQ(Quest(2).cur, 12) << "not held at the target";
  EXPECT_EQ(Achievement(1).cur, 15) << "achievements add whatever the mode";
}

TEST_F(QuestManagerTest, CompletedAchievementSavesWithTheQuestMaskAndIsUncapped) {
  Achievement(1).cur = 9;  // target 10 at level 1
  quests->ReportQuest(QuestID::KILL_MINIONS, 4, false, true);
  EXPECT_EQ(Achievement(1).cur, 13);
  EXPECT_EQ(noti->shown.back(), "achievement 1");
  ASSERT_EQ(saves.size(), 1u) << "saved although needSave was false";
  EXPECT_EQ(Categories(0), kQuestSave) << "time and quest; the achievement category is not in it";

  // Done already: it keeps counting, shows nothing and saves only on request.
  noti->shown.clear();
  quests->ReportQuest(QuestID::KILL_MINIONS, 1, false, true);
  EXPECT_EQ(Achievement(1).cur, 14);
  EXPECT_EQ(saves.size(), 1u);
  quests->ReportQuest(QuestID::KILL_MINIONS, 1, true, true);
  ASSERT_EQ(saves.size(), 2u);
  EXPECT_EQ(Categories(1), kQuestSave);
  EXPECT_EQ(std::count(noti->shown.begin(), noti->shown.end(), "achievement 1"), 0);

  // An action nothing counts still recounts and saves on request.
  quests->ReportQuest(QuestID::MISSION_CLEAR, 1, true, true);
  EXPECT_EQ(saves.size(), 3u);
}

TEST_F(QuestManagerTest, IntroBattleAndMissingSceneAreHandled) {
  battle->intro = true;
  quests->ReportQuest(QuestID::KILL_MINIONS, 100, true, true);
  EXPECT_EQ(Quest(1).cur, 0);
  EXPECT_EQ(Achievement(1).cur, 0);
  EXPECT_TRUE(saves.empty());
  EXPECT_TRUE(noti->shown.empty());

  // Outside the game scene the banner and red dots are skipped, the progress is not.
  battle->intro = false;
  host.GetEngine().Destroy(noti->GetNode());
  host.Step(0.016);
  ASSERT_EQ(NotiUI::Instance(), nullptr);
  quests->ReportQuest(QuestID::KILL_MINIONS, 3, false, true);
  EXPECT_TRUE(Quest(1).IsDone());
  EXPECT_EQ(Quest(4).cur, 1);
}

TEST_F(QuestManagerTest, ResetClearsOnlyTheQuestsOfItsTerm) {
  for (QuestData& q : *DataManager::QuestList()) {
    q.cur = 2;
    q.rewarded = true;
  }
  Achievement(1).cur = 7;
  quests->ResetQuests(eQuestTerm::WEEKLY);
  for (const QuestData& q : *DataManager::QuestList()) {
    SCOPED_TRACE(q.id);
    const bool weekly = q.id == 3 || q.id == 6;
    EXPECT_EQ(q.cur, weekly ? 0 : 2);
    EXPECT_EQ(q.rewarded, !weekly);
  }
  quests->ResetQuests(eQuestTerm::DAILY);
  for (const QuestData& q : *DataManager::QuestList()) EXPECT_EQ(q.cur, 0);
  EXPECT_EQ(Achievement(1).cur, 7);
  EXPECT_TRUE(saves.empty()) << "the caller saves";
}

}  // namespace
