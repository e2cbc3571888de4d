// Loading the lobby reply: new accounts, repairs of every category, and the one save of exactly
// the repaired categories.
#include <map>
#include <ostream>

#include "base/DateTime.h"
#include "data/Preference.h"
#include "tests/data/DataTestSupport.h"
#include "tests/support/CaseName.h"

namespace {

// Turns the category names of a recorded save into the matching bit mask, so a case can state its
// expectation as one number. An unknown name makes at() throw, which fails the test and does not
// drop the category silently.
int32_t MaskOf(const RecordedSave& save) {
  static const std::map<std::string, eDataType> bits = {
      {"user", eDataType::User},       {"hero", eDataType::Hero},
      {"time", eDataType::Time},       {"equipment", eDataType::Equip},
      {"quest", eDataType::Quest},     {"achievement", eDataType::Achievement},
      {"training", eDataType::Training}, {"mission", eDataType::Mission},
      {"purchases", eDataType::Purchase}, {"rune", eDataType::Rune},
      {"book", eDataType::Book},       {"setBonus", eDataType::SetBonus},
      {"honor", eDataType::Honor},     {"mileageShop", eDataType::MileageShop},
      {"passEvent", eDataType::PassEvent}};
  int32_t mask = 0;
  for (const std::string& c : save.categories) mask |= static_cast<int32_t>(bits.at(c));
  return mask;
}

// The lowest fifteen bits, one for each category in the table above. A new category needs a new
// entry there and a larger value here.
constexpr int32_t kEveryBit = 32767;

class DataManagerLoadTest : public DataManagerTestBase {
 protected:
  // Reads and parses the fixture on each call, so every test edits its own copy and no change
  // leaks into the next one.
  base::Json Golden() { return *base::ParseJson(ReadTextFile(DataFixturePath("lobby_existing_account.json"))); }
};

struct LoadCase {
  const char* name;
  // Changes the consistent account before it is loaded; the repair under test is a reaction to
  // exactly this change.
  std::function<void(base::Json& lobby)> edit;
  int32_t mask;  // categories of the one save expected after the load; 0 = no save
  // Runs after the load and reads the result through the static accessors of DataManager.
  std::function<void()> check;
};

using J = base::Json;
// Returns a reference into the document, so assigning to a field edits the lobby reply itself.
J& user(J& l) { return l["UserData"]["user"]; }
// Returns a copy of the list, so a check must not keep a reference to one of its elements beyond
// the statement.
std::vector<HeroData> heroes() { return *DataManager::HeroList(); }

// Lists and failures name the case, not its bytes.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

// Each row gives a name, an edit of the golden account, the expected save mask and a check. The
// lambdas outlive this function, so they must not capture its locals; user and heroes are free
// functions and may be used.
std::vector<LoadCase> ReconciliationCases() {
  return {
      {"consistent account", [](J&) {}, 0,
       [] { EXPECT_EQ(DataManager::User()->deck, (std::vector<int32_t>{10001, 10002})); }},
      {"new account (null UserData)", [](J& l) { l["UserData"] = nullptr; }, kEveryBit,
       [&] {
         const UserData& u = *DataManager::User();
         EXPECT_EQ(u.uid, 42);
         EXPECT_EQ(u.createdTime, "2024-05-01T12:34:56Z");
         EXPECT_EQ(u.coin, 1000);
         EXPECT_EQ(u.accMissionCount, 0);
         EXPECT_EQ(u.lan, "KR");
         EXPECT_EQ(u.deck, std::vector<int32_t>{10001});
         // Asserted before the next line dereferences it, because the guide mission can be absent.
         ASSERT_TRUE(u.guideMission);
         EXPECT_EQ(u.guideMission->id, 10001);
         ASSERT_EQ(heroes().size(), 3u);
         EXPECT_TRUE(heroes()[0].Own());
         EXPECT_EQ(heroes()[0].name, "");
         EXPECT_FALSE(heroes()[1].Own());
         // The heroes a new account does not own are marked as new. Heroes added later to an
         // existing account are not, as the case for missing heroes shows.
         EXPECT_TRUE(heroes()[1].isNew);
         EXPECT_EQ(DataManager::EquipList()->size(), 2u);
         EXPECT_EQ((*DataManager::EquipList())[0].lv, -1);
         EXPECT_EQ(DataManager::Mission()->size(), 5u);
         EXPECT_EQ(DataManager::Time()->listTimeEvent.size(), 2u);
         EXPECT_TRUE(DataManager::Purchases()->empty());
         // There is no pass event record after the load, yet its bit is part of the save, since a
         // new account saves every category.
         EXPECT_EQ(DataManager::PassEvent(), nullptr);
       }},
      {"new account (UserData without categories)", [](J& l) { l["UserData"] = J::object(); }, kEveryBit,
       [] { EXPECT_EQ(DataManager::User()->level, 1); }},
      {"deck repaired", [&](J& l) { user(l)["deck"] = J::array({10002, 10001}); }, 1,
       [] { EXPECT_EQ(DataManager::User()->deck, std::vector<int32_t>{10001}); }},
      {"empty deck repaired", [&](J& l) { user(l)["deck"] = J::array(); }, 1,
       [] { EXPECT_EQ(DataManager::User()->deck, std::vector<int32_t>{10001}); }},
      {"unknown hero dropped", [](J& l) { l["UserData"]["hero"]["ListHero"].push_back({{"id", 99999}, {"star", 5}}); },
       2, [&] { EXPECT_EQ(heroes().size(), 3u); }},
      {"missing heroes added not owned",
       [](J& l) { l["UserData"]["hero"]["ListHero"] = J::array({l["UserData"]["hero"]["ListHero"][0]}); }, 2,
       [&] {
         // Only the first hero was left in the reply, so the other two come from the design data.
         ASSERT_EQ(heroes().size(), 3u);
         EXPECT_EQ(heroes()[2].id, 10003);
         EXPECT_FALSE(heroes()[1].Own());
         EXPECT_FALSE(heroes()[1].isNew);
       }},
      {"empty hero list owns the deck", [](J& l) { l["UserData"]["hero"]["ListHero"] = J::array(); }, 2,
       [&] {
         // With no hero records left, ownership is taken from the deck, which holds 10001 and
         // 10002. Hero 10003 is not in it and stays not owned.
         EXPECT_TRUE(heroes()[0].Own());
         EXPECT_TRUE(heroes()[1].Own());  // 10002 is in the deck
         EXPECT_FALSE(heroes()[2].Own());
       }},
      {"missing hero category owns the deck", [](J& l) { l["UserData"].erase("hero"); }, 2,
       [&] { EXPECT_TRUE(heroes()[1].Own()); }},
      {"hero level above the top star clamped", [](J& l) { l["UserData"]["hero"]["ListHero"][1]["level"] = 7; }, 2,
       [&] {
         EXPECT_EQ(heroes()[1].level, 3);
         // The cut levels are kept and not lost: 7 is clamped to 3 and the remaining 4 are
         // recorded together with the time of the clamp.
         EXPECT_EQ(heroes()[1].overLevel, 4);
         EXPECT_EQ(heroes()[1].overLevelDate, "2024-05-01T12:34:56Z");
       }},
      {"empty equipment list refilled", [](J& l) { l["UserData"]["equipment"] = J::array(); }, 8,
       [] { EXPECT_EQ(DataManager::EquipList()->size(), 2u); }},
      {"empty quest list filled", [](J& l) { l["UserData"]["quest"]["ListQuest"] = J::array(); }, 16,
       [] { EXPECT_EQ(DataManager::QuestList()->size(), 2u); }},
      {"empty purchases kept", [](J& l) { l["UserData"]["purchases"] = J::array(); }, 0,
       [] { EXPECT_TRUE(DataManager::Purchases()->empty()); }},
      {"missing purchases created", [](J& l) { l["UserData"].erase("purchases"); }, 256,
       [] { EXPECT_TRUE(DataManager::Purchases()->empty()); }},
      {"empty rune, book and honor lists refilled",
       [](J& l) {
         l["UserData"]["rune"] = J::array();
         l["UserData"]["book"] = J::array();
         // A null category is refilled like an empty list. Purchases behave differently: an empty
         // list there is valid and causes no save.
         l["UserData"]["honor"] = nullptr;
       },
       512 | 1024 | 4096, [] { EXPECT_EQ(DataManager::Honor()->size(), 2u); }},
      {"stage clamped", [&](J& l) { user(l)["stage"] = 9; }, 1,
       [] {
         EXPECT_EQ(DataManager::User()->stage, 5);
         // Stays at 5.5. The best score may be raised to the stage, as the case with a score of
         // 1.0 shows, but it must not be raised to the unclamped stage 9.
         EXPECT_FLOAT_EQ(DataManager::User()->bestScore, 5.5f);
       }},
      {"empty language filled", [&](J& l) { user(l)["lan"] = ""; }, 1,
       [] { EXPECT_EQ(DataManager::User()->lan, "KR"); }},
      {"level above the table set from experience", [&](J& l) { user(l)["level"] = 99; }, 1,
       [] { EXPECT_EQ(DataManager::User()->level, 2); }},
      {"experience beyond the table clamps to the last level",
       [&](J& l) {
         user(l)["level"] = 99;
         user(l)["exp"] = 0;
         // More experience than the table covers must end at its last level, 5, and not run past
         // it.
         user(l)["accExp"] = 5000;
       },
       1, [] { EXPECT_EQ(DataManager::User()->level, 5); }},
      {"lost total experience rebuilt",
       [&](J& l) {
         user(l)["level"] = 5;
         user(l)["exp"] = 10;
         user(l)["accExp"] = 0;
       },
       1,
       [] {
         // The total is rebuilt from level and remainder: the levels below 5 need 1000 together,
         // and the 10 points inside the level bring it to 1010.
         EXPECT_EQ(DataManager::User()->accExp, base::Decimal(1010));
         EXPECT_EQ(DataManager::User()->level, 5);
       }},
      {"uncounted attempts and a low best score fixed without a save",
       [&](J& l) {
         // Removes the field entirely, as opposed to setting it to 0, which a new account
         // legitimately has.
         user(l).erase("accMissionCount");
         user(l)["bestScore"] = 1.0;
       },
       0,
       [] {
         // Both values are corrected in memory while the expected mask is 0, so they reach the
         // server only if something else saves the user category.
         EXPECT_EQ(DataManager::User()->accMissionCount, 10);
         EXPECT_FLOAT_EQ(DataManager::User()->bestScore, 5.0f);
       }},
      {"training clamp alone saves nothing", [](J& l) { l["UserData"]["training"]["ListTraining"][0]["lv"] = 150; }, 0,
       [] {
         const TrainingData& t = (*DataManager::TrainingList())[0];
         // Level 150 becomes 100 and the other 50 go to overLevel. Unlike the clamp of a hero
         // level, this does not trigger a save.
         EXPECT_EQ(t.lv, 100);
         EXPECT_EQ(t.overLevel, 50);
       }},
      {"mission clear count recounted",
       [](J& l) {
         // The expected clear count is 10 + 10 + 4 + 0 = 24 and not the full sum of 31: the 7
         // behind the stage without progress is not counted.
         const int progress[] = {10, 10, 4, 0, 7};
         for (int i = 0; i < 5; ++i) l["UserData"]["mission"][i]["progress"] = progress[i];
       },
       128, [] { EXPECT_EQ(DataManager::User()->accMissionClear, 24); }},
      {"mission of an unknown stage dropped",
       [](J& l) { l["UserData"]["mission"].push_back({{"stageId", 77}, {"progress", 3}}); }, 128,
       [] {
         // The record of stage 77 is gone, the five known stages remain and the first one keeps
         // its progress.
         EXPECT_EQ(DataManager::Mission()->size(), 5u);
         EXPECT_EQ((*DataManager::Mission())[0].progress, 10);
       }},
      {"time events completed, unknown ones kept",
       [](J& l) {
         // Event 99 is not in the design data and event 2 is missing from the list.
         l["UserData"]["time"]["listTimeEvent"] = J::array({{{"id", 99}, {"rewarded", true}}, {{"id", 1}}});
       },
       4,
       [] {
         const auto& events = DataManager::Time()->listTimeEvent;
         // Kept records stay in front in their old order and the missing event is appended, so 99
         // is first and 2 is last. Unknown missions are dropped, but unknown events are not.
         ASSERT_EQ(events.size(), 3u);
         EXPECT_EQ(events[0].id, 99);
         EXPECT_EQ(events[2].id, 2);
       }},
      {"guide mission in a gap steps down", [&](J& l) { user(l)["guideMission"]["id"] = 10004; }, 0,
       [] { EXPECT_EQ(DataManager::User()->guideMission->id, 10002); }},
      {"guide mission below the first row goes to the first", [&](J& l) { user(l)["guideMission"]["id"] = 5; }, 0,
       [] { EXPECT_EQ(DataManager::User()->guideMission->id, 10001); }},
      {"several repairs, one save of exactly their bits",
       [&](J& l) {
         // Three unrelated categories are damaged at once. They must lead to a single save with
         // mask 1 + 8 + 8192 and no extra bits.
         user(l)["deck"] = J::array({10002});
         l["UserData"]["equipment"] = J::array();
         l["UserData"]["mileageShop"] = J::array({{{"id", 1}}});
       },
       1 | 8 | 8192, [] { EXPECT_EQ(DataManager::MileageShop()->size(), 2u); }},
  };
}

// Combines the load fixture with one row of the case table, so each row runs as its own test with
// a fresh set-up.
class ReconciliationTest : public DataManagerLoadTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(ReconciliationTest, LoadsRepairsAndSavesTheRepairedCategories) {
  const LoadCase& c = GetParam();
  // Discards whatever was recorded before, so that the count of one save further down belongs to
  // this load alone.
  saves.clear();
  // A fresh manager must be in place before the load, so that no state of an earlier one can hide
  // a missing repair.
  NewManager();
  base::Json lobby = Golden();
  c.edit(lobby);
  ASSERT_TRUE(Load(base::WriteJson(lobby)));
  EXPECT_TRUE(DataManager::IsDataLoaded());
  // A consistent account must not save at all. Otherwise the number of saves is asserted first,
  // because reading the first element of an empty list would be undefined.
  if (c.mask == 0) {
    EXPECT_TRUE(saves.empty());
  } else {
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(MaskOf(saves[0]), c.mask);
  }
  // A failing ASSERT inside the check leaves just that lambda, so the check has to stay the last
  // step.
  c.check();
}

// The readable case name becomes part of the test name. GoogleTest requires these names to be
// unique and free of spaces, which is why the name is converted first.
INSTANTIATE_TEST_SUITE_P(Cases, ReconciliationTest, ::testing::ValuesIn(ReconciliationCases()),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST_F(DataManagerLoadTest, CategoriesWithoutAccountRecordAreAnError) {
  base::Json lobby = Golden();
  // The other categories are still there, which separates this reply from a new account, whose
  // UserData is null or has no categories. Treating it as new would replace existing progress.
  lobby["UserData"].erase("user");
  EXPECT_FALSE(Load(base::WriteJson(lobby)));
  EXPECT_FALSE(DataManager::IsDataLoaded());
  EXPECT_EQ(DataManager::User(), nullptr);
  EXPECT_TRUE(saves.empty());
  // A save asked for now is refused rather than overwriting the server with empty categories.
  manager->SaveData(eDataType::All);
  EXPECT_TRUE(saves.empty());
}

TEST_F(DataManagerLoadTest, LevelOneAccountTurnsTheBattleTogglesOff) {
  // The toggles are switched on first, both as stored preferences and as the manager's own flag,
  // so that the load has something to turn off.
  Preference::SavePreference(Pref::AUTO_PLAY, true);
  Preference::SavePreference(Pref::CONTINUE_BOSS, true);
  manager->isAutoPlay = true;
  base::Json lobby = Golden();
  lobby["UserData"]["user"]["level"] = 1;
  lobby["UserData"]["user"]["exp"] = 0;
  lobby["UserData"]["user"]["accExp"] = 50;
  ASSERT_TRUE(Load(base::WriteJson(lobby)));
  EXPECT_FALSE(manager->isAutoPlay);
  // The second argument is the fallback for a preference that is not stored. Passing true means
  // that a result of false can come only from a stored false.
  EXPECT_FALSE(Preference::LoadPreference(Pref::AUTO_PLAY, true));
  EXPECT_FALSE(Preference::LoadPreference(Pref::CONTINUE_BOSS, true));
  // This preference was not set above, so the load itself must have written it.
  EXPECT_FALSE(Preference::LoadPreference(Pref::CONTINUE_MISSION, true));
}

TEST_F(DataManagerLoadTest, EmptyGuideMissionTableNeitherHangsNorCrashes) {
  base::Json specJson = *base::ParseJson(ReadTextFile(DataFixturePath("data_spec_fixture.json")));
  specJson["GuideMission"] = base::Json::array();
  // The design data is replaced before the load, because the load repairs the account against
  // whatever data is current.
  ASSERT_TRUE(spec.Load(base::WriteJson(specJson)));
  ASSERT_TRUE(Load(R"({"UserData":null})"));
  EXPECT_FALSE(DataManager::User()->guideMission);

  NewManager();
  base::Json lobby = Golden();
  lobby["UserData"]["user"]["guideMission"]["id"] = 2147483647;
  ASSERT_TRUE(Load(base::WriteJson(lobby)));
  // Normally an id without a row moves to the next lower row, or to the first one. With an empty
  // table there is no row to move to, so the record keeps its id, here the largest 32-bit value.
  EXPECT_EQ(DataManager::User()->guideMission->id, 2147483647);
}

TEST_F(DataManagerLoadTest, PassEventIsCreatedForTheRunningEventAndAdoptedOnlyForIt) {
  base::Json specJson = *base::ParseJson(ReadTextFile(DataFixturePath("data_spec_fixture.json")));
  specJson["PassEvent"] = base::Json::parse(R"([
    {"id": 1, "set_id": 1, "start": "2024-01-01T00:00:00Z", "end": "2024-12-31T23:59:59Z"},
    {"id": 2, "set_id": 2, "start": "2025-01-01T00:00:00Z", "end": "2035-12-31T23:59:59Z"}
  ])");
  // Rows of the two sets are interleaved on purpose, so a result in the right order also proves
  // that rows are selected by set and not by position.
  specJson["PassReward"] = base::Json::parse(R"([
    {"id": 11, "set_id": 1}, {"id": 21, "set_id": 2}, {"id": 12, "set_id": 1}, {"id": 22, "set_id": 2},
    {"id": 23, "set_id": 2}
  ])");
  ASSERT_TRUE(spec.Load(base::WriteJson(specJson)));
  ASSERT_TRUE(Load(base::WriteJson(Golden())));
  EXPECT_EQ(DataManager::PassEvent(), nullptr);  // a load leaves it absent
  // Reduces a record to its step ids in list order, so contents and order are compared in one go.
  auto steps = [](const PassEventData& pass) {
    std::vector<int32_t> ids;
    for (const PassRewardData& step : pass.listReward) ids.push_back(step.id);
    return ids;
  };
  // The clock is shared by the whole program. SetClock returns the previous one, and the
  // destructor puts it back even when a failed ASSERT leaves the test early.
  struct ClockGuard {
    base::DateTime::Clock previous;
    ~ClockGuard() { base::DateTime::SetClock(std::move(previous)); }
  } guard{base::DateTime::SetClock([] { return base::DateTime::FromUnixSeconds(1'800'000'000).Ticks(); })};  // 2027

  // Only the running event's own set, in table order.
  PassEventData created = manager->CreatePassEvent();
  // The clock stands in January 2027, which lies inside event 2 and after the end of event 1.
  EXPECT_EQ(created.id, 2);
  EXPECT_EQ(steps(created), (std::vector<int32_t>{21, 22, 23}));

  // The running event's record keeps its steps (and what was claimed) and gains its set's missing
  // ones; another season's steps are not added.
  DataManager::User()->accSeasonGetMedal = 40;
  // A record of the running event that has just one of its three steps, and that step is already
  // claimed.
  PassEventData mine(2);
  mine.listReward = {PassRewardData(22)};
  mine.listReward[0].normalRewarded = true;
  EXPECT_TRUE(manager->SetPassEvent(mine));
  ASSERT_NE(DataManager::PassEvent(), nullptr);
  // The existing step stays in front and the missing ones follow in table order: 22, then 21 and
  // 23. The return value is true because steps were added.
  EXPECT_EQ(steps(*DataManager::PassEvent()), (std::vector<int32_t>{22, 21, 23}));
  EXPECT_TRUE(DataManager::PassEvent()->listReward[0].normalRewarded);
  EXPECT_FALSE(manager->SetPassEvent(*DataManager::PassEvent()));  // complete: nothing added
  EXPECT_EQ(DataManager::User()->accSeasonGetMedal, 40);

  // Last season's record, or none, makes a new one and clears the season's medals.
  for (std::optional<PassEventData> old : {std::optional<PassEventData>(PassEventData(1)), std::optional<PassEventData>()}) {
    // Set again in each pass, because the pass before has cleared it to 0 and the check would then
    // prove nothing.
    DataManager::User()->accSeasonGetMedal = 40;
    EXPECT_TRUE(manager->SetPassEvent(old));
    ASSERT_NE(DataManager::PassEvent(), nullptr);
    EXPECT_EQ(DataManager::PassEvent()->id, 2);
    EXPECT_EQ(steps(*DataManager::PassEvent()), (std::vector<int32_t>{21, 22, 23}));
    EXPECT_EQ(DataManager::User()->accSeasonGetMedal, 0);
  }

  // No event running: an empty record.
  base::DateTime::SetClock([] { return base::DateTime::FromUnixSeconds(4'000'000'000).Ticks(); });  // 2096
  EXPECT_EQ(manager->CreatePassEvent().id, 0);
  EXPECT_TRUE(manager->CreatePassEvent().listReward.empty());
}

}  // namespace
