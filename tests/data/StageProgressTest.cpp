// Stage advance, unlock notices, ranking posts, mission-mode attempts, guide-mission tests, play
// time and the play toggles.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "base/Log.h"
#include "data/NumberUtil.h"
#include "data/Preference.h"
#include "popups/ToastPop.h"
#include "server/QuilEvent.h"
#include "tests/data/GameRulesTestSupport.h"
#include "tests/data/RecordingPopups.h"

namespace {

// One call of the network's onRanking hook, as the fixture records it. The key is copied, because
// the hook receives it by reference.
struct RankingPost {
  std::string key;
  float score;
  std::optional<RankInfo> info;
};

// Records toast ids in the order they were raised and shows nothing, so a test can compare the
// whole list.
class StageToastPop : public ToastPop {
  ENGINE_COMPONENT(StageToastPop)

 public:
  std::vector<LanguageID> toasts;

 protected:
  void ShowToast(LanguageID id) override { toasts.push_back(id); }
};

// Turns each lobby jump into a word; the unlock notice test uses the same words in its table of
// expected jumps.
class JumpLobbyUI : public LobbyUI {
  ENGINE_COMPONENT(JumpLobbyUI)

 public:
  std::vector<std::string> jumps;
  void GotoBook() override { jumps.push_back("book"); }
  void GotoRune() override { jumps.push_back("rune"); }
  void GotoSynergy() override { jumps.push_back("synergy"); }
};

// Lets a test decide what Guiding() answers. It starts as false, so a check that asks for a
// guiding HUD fails until SetGuiding(true).
class GuidingInGameUI : public InGameUI {
  ENGINE_COMPONENT(GuidingInGameUI)

 public:
  void SetGuiding(bool on) { guiding = on; }
  bool Guiding() const override { return guiding; }
  bool guiding = false;
};

// Puts recording popups and UI into a scene and collects ranking posts, so the tests can read what
// the manager asked for. Posts and popups pile up within a test, which is why the table-driven
// tests clear them before each case.
class StageProgressTest : public GameRulesTestBase {
 protected:
  void ExtendSpec(base::Json& s) override {
    s["Stage"] = base::Json::array();
    // The number of rows matters: with 300 stages AddStage goes no further than 299, which the cap
    // test reaches from 298.
    for (int i = 1; i <= 300; ++i) s["Stage"].push_back(base::Json{{"id", i}, {"stage_id", i}});
    // A counting mission, a mission-attempt one, a gap at 10003, then two more to the last row.
    s["GuideMission"] = base::Json::parse(R"([
      {"id": 10001, "value": 5, "type": 10001},
      {"id": 10002, "value": 10, "type": 10041},
      {"id": 10004, "value": 3, "type": 10036},
      {"id": 10007, "value": 3, "type": 10001}
    ])");
  }

  void SetUp() override {
    // The base must run first, because the lines below already use its network and host.
    GameRulesTestBase::SetUp();
    network->onRanking = [this](const std::string& key, float score, std::optional<RankInfo> info) {
      posts.push_back({key, score, info});
    };
    engine::Node* scene = host.GetEngine().CreateNode("GameScene");
    popups = scene->AddComponent<CommonPopupManager>();
    toast = scene->AddComponent<StageToastPop>();
    lobby = scene->AddComponent<JumpLobbyUI>();
    hud = scene->AddComponent<GuidingInGameUI>();
  }

  // Sets the four opening stages in one SetConfig call. The numbers go in as text, since a config
  // row holds its value as a string.
  void SetOpenStages(int book, int rune, int synergy, int bandit) {
    std::vector<ConfigData> rows;
    auto add = [&](const char* key, int value) {
      ConfigData row;
      row.key = key;
      row.value = std::to_string(value);
      rows.push_back(row);
    };
    add("book_open_stage", book);
    add("rune_open_stage", rune);
    add("synergy_open_stage", synergy);
    add("bandit_open_stage", bandit);
    manager->SetConfig(rows);
  }

  // Dereferences without a check, so it may only be used while player data is loaded.
  UserData& User() { return *DataManager::User(); }

  std::vector<RankingPost> posts;
  CommonPopupManager* popups = nullptr;
  StageToastPop* toast = nullptr;
  JumpLobbyUI* lobby = nullptr;
  GuidingInGameUI* hud = nullptr;
};

// From 298 the first call moves to 299 and raises the clear event. The second finds 299 already
// one below the last row, so stage and event count stay put and only the toast appears.
TEST_F(StageProgressTest, AddStageStopsOneBelowTheTopOfTheTable) {
  int raised = 0;
  manager->StageClearEvent.Add([&] { ++raised; });
  User().stage = 298;
  User().bestScore = 0;
  manager->AddStage();
  EXPECT_EQ(User().stage, 299);
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(toast->toasts.empty());

  manager->AddStage();
  EXPECT_EQ(User().stage, 299);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(toast->toasts, std::vector<LanguageID>{LanguageID::MSG_MAX_STAGE_REACH});
}

// The new stage must be strictly above the best score. From stage 10 the new stage is 11: a best
// of 11.5 or 11.0 posts nothing, while 10.99 is beaten and 11 is posted as 1100.
TEST_F(StageProgressTest, AddStagePostsOnlyANewBest) {
  User().level = 17;
  // Stage before best, best at the new stage, best above it (a boss fraction), fresh best.
  const std::vector<std::tuple<int, float, size_t>> cases = {
      {10, 11.5f, 0}, {10, 11.0f, 0}, {10, 10.99f, 1}, {40, 0.0f, 1}};
  for (const auto& [stage, best, expected] : cases) {
    posts.clear();
    User().stage = stage;
    User().bestScore = best;
    manager->AddStage();
    // This has to be an ASSERT, because posts[0] is read below and would be out of range after a
    // failed count.
    ASSERT_EQ(posts.size(), expected) << stage << " " << best;
    if (expected == 0) {
      EXPECT_EQ(User().bestScore, best);
      continue;
    }
    EXPECT_EQ(User().bestScore, static_cast<float>(stage + 1));
    EXPECT_EQ(posts[0].key, "SCORE_RANKING");
    EXPECT_EQ(posts[0].score, static_cast<float>((stage + 1) * 100));
    ASSERT_TRUE(posts[0].info);
    EXPECT_EQ(posts[0].info->lv, 17);
    // A stage advance leaves the info's own score at 0, unlike CheckRequestRanking, which puts the
    // new best there.
    EXPECT_EQ(posts[0].info->score, 0.0f);
  }
}

// The open stage must equal the cleared one, so 71 shows nothing although all but the book's stage
// lie below it. On a tie the order is book, rune, synergy, bandit: at 120 both book and rune match
// and only the book's popup appears.
TEST_F(StageProgressTest, UnlockNoticeOfTheFirstMatchingContent) {
  // prev stage, book, rune, synergy, bandit open stages -> expected jump ("" no popup, "-" no jump)
  const std::vector<std::tuple<int, std::vector<int>, std::string>> cases = {
      {120, {120, 120, 50, 60}, "book"},
      {50, {120, 50, 50, 60}, "rune"},
      {60, {120, 50, 60, 60}, "synergy"},
      {70, {120, 50, 60, 70}, "-"},
      {71, {120, 50, 60, 70}, ""},
  };
  for (const auto& [prev, open, jump] : cases) {
    popups->commons.clear();
    lobby->jumps.clear();
    SetOpenStages(open[0], open[1], open[2], open[3]);
    manager->CheckUnlockContents(prev);
    if (jump.empty()) {
      EXPECT_TRUE(popups->commons.empty()) << prev;
      continue;
    }
    ASSERT_EQ(popups->commons.size(), 1u) << prev;
    RecordingPopupCommon* popup = popups->commons[0];
    EXPECT_EQ(popup->title, "");
    EXPECT_EQ(popup->cancel, "");
    EXPECT_FALSE(popup->onCancel);
    // The bandit notice has no confirm action, so calling onConfirm without testing it first would
    // fail here.
    if (jump == "-") {
      EXPECT_FALSE(popup->onConfirm) << prev;
      continue;
    }
    ASSERT_TRUE(popup->onConfirm) << prev;
    // The jump happens only when the confirm handler runs; the comparison also proves that it
    // makes exactly one.
    popup->onConfirm();
    EXPECT_EQ(lobby->jumps, std::vector<std::string>{jump});
  }
}

TEST_F(StageProgressTest, ClearingTheOpenStageShowsItsNotice) {
  // The other three stages lie far above 120, so only the book's notice can appear.
  SetOpenStages(120, 200, 210, 220);
  User().stage = 119;
  // This clears 119 and enters 120, which shows nothing yet. The notice belongs to the stage just
  // cleared, so it comes with the next call, on the way from 120 to 121.
  manager->AddStage();
  EXPECT_TRUE(popups->commons.empty());
  manager->AddStage();
  ASSERT_EQ(popups->commons.size(), 1u);
  popups->commons[0]->onConfirm();
  EXPECT_EQ(lobby->jumps, std::vector<std::string>{"book"});
}

// Progress is the stage plus the part of the boss already beaten, cut to two decimals: a rate of
// 0.5 at stage 57 gives 57.5, posted as 5750. At stage 10 a rate of 0.001 gives 10.999 and posts
// 1099, not 1100, while 0.999 gives 10.001, which is cut to 10.00 and is no better than the best.
// Rates of zero, below zero or NaN post nothing.
TEST_F(StageProgressTest, RequestRankingPostsABetterBossProgress) {
  User().level = 9;
  // stage, best score, rate left -> posted score x100 (absent: nothing)
  const std::vector<std::tuple<int, float, float, std::optional<float>>> cases = {
      {57, 57.0f, 0.5f, 5750.0f},
      {57, 57.0f, 1.0f, std::nullopt},
      {57, 57.0f, 0.0f, std::nullopt},
      {57, 57.0f, -0.5f, std::nullopt},
      {57, 57.0f, std::nanf(""), std::nullopt},
      {10, 10.0f, 0.999f, std::nullopt},
      {10, 10.5f, 0.6f, std::nullopt},
      {10, 10.0f, 0.001f, 1099.0f},
  };
  for (const auto& [stage, best, rate, expected] : cases) {
    posts.clear();
    User().stage = stage;
    User().bestScore = best;
    manager->CheckRequestRanking(rate);
    if (!expected) {
      EXPECT_TRUE(posts.empty()) << stage << " " << rate;
      EXPECT_EQ(User().bestScore, best);
      continue;
    }
    ASSERT_EQ(posts.size(), 1u) << stage << " " << rate;
    EXPECT_FLOAT_EQ(posts[0].score, *expected);
    // The stored best is the cut value too, for example 10.99 after a post of 1099, so the same
    // progress does not count as better again.
    EXPECT_FLOAT_EQ(User().bestScore, *expected / 100);
    ASSERT_TRUE(posts[0].info);
    EXPECT_EQ(posts[0].info->lv, 9);
    EXPECT_FLOAT_EQ(posts[0].info->score, User().bestScore);
  }
}

TEST_F(StageProgressTest, TryMissionCountReachesTheGuideMission) {
  User().guideMission = GuideMissionData(10002);
  User().accMissionCount = 4;
  manager->AddTryMissionCount();
  EXPECT_EQ(User().accMissionCount, 5);
  EXPECT_EQ(Mission().c, 5);

  // A total beyond 32 bits reaches the mission as the largest count it can hold.
  User().accMissionCount = int64_t{1} << 40;
  // The mission takes the running total and does not add one to its own count. The total is
  // clamped on the way: a plain cut of 2^40 + 1 to 32 bits would leave 1.
  manager->AddTryMissionCount();
  EXPECT_EQ(User().accMissionCount, (int64_t{1} << 40) + 1);
  EXPECT_EQ(Mission().c, std::numeric_limits<int32_t>::max());
}

TEST_F(StageProgressTest, MissionStageIsTheFirstUnclearedRecord) {
  std::vector<MissionData>& list = *DataManager::Mission();
  list.clear();
  for (int id : {3, 1, 2}) list.emplace_back(id);
  // Record 3 is finished and has to be passed over, although it stands first in the list.
  list[0].progress = NumberUtil::MISSION_MAX_STAGE;
  list[1].progress = 4;
  EXPECT_EQ(DataManager::GetMissionData(), &list[1]);
  // The stage is the id of the record found, not its progress of 4.
  EXPECT_EQ(DataManager::GetMissionStage(), 1);
  list[1].progress = NumberUtil::MISSION_MAX_STAGE;
  EXPECT_EQ(DataManager::GetMissionStage(), 2);
  list[2].progress = NumberUtil::MISSION_MAX_STAGE;
  // With every record finished there is no record to return, yet the stage number still falls back
  // to 1, so callers cannot tell this state from the stage alone.
  EXPECT_EQ(DataManager::GetMissionData(), nullptr);
  EXPECT_EQ(DataManager::GetMissionStage(), 1);
}

// The second argument asks in addition that the HUD is guiding. The mission must also exist, have
// the given type and still be open.
TEST_F(StageProgressTest, IsGuideMission) {
  const auto type = static_cast<GuideMissionType>(10001);
  User().guideMission = GuideMissionData(10001);
  EXPECT_TRUE(DataManager::IsGuideMission(type, false));
  EXPECT_FALSE(DataManager::IsGuideMission(GuideMissionType::TRY_MISSION, false));
  EXPECT_FALSE(DataManager::IsGuideMission(type, true));  // the HUD is not guiding
  hud->SetGuiding(true);
  EXPECT_TRUE(DataManager::IsGuideMission(type, true));
  // Row 10001 has a value of 5, so a count of 5 completes it.
  Mission().c = 5;  // done
  EXPECT_FALSE(DataManager::IsGuideMission(type, false));
  // The count goes back to 0 so that the next refusal can only come from r.
  Mission().c = 0;
  Mission().r = true;
  EXPECT_FALSE(DataManager::IsGuideMission(type, false));
  User().guideMission.reset();
  EXPECT_FALSE(DataManager::IsGuideMission(type, false));
}

// Ids 10003, 10005 and 10006 have no row, so the steps lead from 10002 to 10004 and then to 10007.
TEST_F(StageProgressTest, NextGuideMissionSkipsGapsAndStopsAtTheLastRow) {
  User().guideMission = GuideMissionData(10002);
  manager->NextGuideMissionData();
  EXPECT_EQ(Mission().id, 10004);
  manager->NextGuideMissionData();
  EXPECT_EQ(Mission().id, 10007);
  // The count of 2 is a marker: if the last row were started afresh instead of left alone, it
  // would be lost.
  Mission().c = 2;
  manager->NextGuideMissionData();
  EXPECT_EQ(Mission().id, 10007);
  EXPECT_EQ(Mission().c, 2);
}

TEST_F(StageProgressTest, PlayTimeCountsScaledFrameTimeUntilAnEventIsDue) {
  TimeData& time = *DataManager::Time();
  ASSERT_FALSE(time.listTimeEvent.empty());
  time.timeEvent = 0;
  host.GetEngine().GetClock().SetTimeScale(2.0f);
  // The frame has to run before CheckTimeEvent, which adds that frame's time: 0.1 s at a time
  // scale of 2 counts as 0.2 s.
  host.Step(0.1);
  manager->CheckTimeEvent();
  EXPECT_FLOAT_EQ(time.timeEvent, 0.2f);

  // The fixture's events are due at 600 s and 1200 s of play.
  time.timeEvent = 599;
  EXPECT_FALSE(DataManager::CanGetTimeEventReward());
  // The limit is inclusive: 599 s is too early and 600 s is enough.
  time.timeEvent = 600;
  EXPECT_TRUE(DataManager::CanGetTimeEventReward());
  // With the first reward taken, 600 s no longer offers anything; at 1200 s the second event is
  // due.
  time.listTimeEvent[0].rewarded = true;
  EXPECT_FALSE(DataManager::CanGetTimeEventReward());
  time.timeEvent = 1200;
  EXPECT_TRUE(DataManager::CanGetTimeEventReward());
}

// The creation time must lie after midnight of 2021-10-13, so that exact second still fails and
// the next one passes. An absent or unreadable time gives false instead of an error.
TEST_F(StageProgressTest, UserProgressAndItsReportedSteps) {
  const std::vector<std::pair<std::optional<std::string>, bool>> created = {
      {std::nullopt, false},
      {"2021-10-13T00:00:00", false},
      {"2021-10-13T00:00:01", true},
      {"2024-05-01T12:00:00Z", true},
      {"not a date", false},
  };
  for (const auto& [text, expected] : created) {
    User().createdTime = text;
    EXPECT_EQ(DataManager::CheckUserProgress(), expected) << text.value_or("(absent)");
  }

  std::vector<std::string> lines;
  // The sink writes into the local lines vector, so the previous sink must be back in place before
  // this test returns.
  base::Log::Sink previous = base::Log::SetSink([&](base::LogLevel, std::string_view m) { lines.emplace_back(m); });
  QuilEvent::Initialize("token", "42");
  // Returns the first step number found in the log, or 0 if none was written. The 7 skips the
  // length of "step": with its quotes and colon, and stoi stops at the first character after the
  // digits.
  auto reported = [&](int32_t id, const char* when) {
    lines.clear();
    User().guideMission = GuideMissionData(id);
    User().createdTime = when;
    DataManager::ReportQuilEvent();
    for (const std::string& l : lines) {
      auto at = l.find("\"step\":");
      if (at != std::string::npos) return std::stoi(l.substr(at + 7));
    }
    return 0;
  };
  // A step is reported only when both parts fit: mission 10004 with the same date reports none,
  // and neither does mission 10007 with a 2020 account.
  EXPECT_EQ(reported(10007, "2024-01-01T00:00:00"), 1);
  EXPECT_EQ(reported(10004, "2024-01-01T00:00:00"), 0);
  EXPECT_EQ(reported(10007, "2020-01-01T00:00:00"), 0);
  base::Log::SetSink(previous);
  QuilEvent::Reset();
}

TEST_F(StageProgressTest, TogglesAreStoredEachTime) {
  manager->SetAutoPlay(true);
  EXPECT_TRUE(DataManager::Auto());
  EXPECT_TRUE(Preference::LoadPreference(Pref::AUTO_PLAY, false));

  // The default of -1 tells a stored 0 from nothing stored, so the second toggle is shown to write
  // 0 rather than leave the key out.
  manager->SetContinueBossToggle();
  EXPECT_TRUE(DataManager::IsContinueBoss());
  EXPECT_EQ(Preference::LoadPreference(Pref::CONTINUE_BOSS, int32_t{-1}), 1);
  manager->SetContinueBossToggle();
  EXPECT_FALSE(DataManager::IsContinueBoss());
  EXPECT_EQ(Preference::LoadPreference(Pref::CONTINUE_BOSS, int32_t{-1}), 0);

  manager->SetContinueMissionToggle();
  EXPECT_TRUE(DataManager::IsContinueMission());
  EXPECT_EQ(Preference::LoadPreference(Pref::CONTINUE_MISSION, int32_t{-1}), 1);
}

}  // namespace
