/*
 * Loads a small JSON spec into a SpecDataManager and checks the typed rows, the lookups and the
 * failure behaviour that come out. The fixture-based tests each get a freshly loaded manager,
 * while the empty, broken and instance tests build their own, so no loaded data passes between
 * tests. What can leak is the static instance pointer, which the localisation tests set so that
 * rows can resolve their own names, and which has to be null again afterwards. Many checks compare
 * addresses with the table's own elements, because several fixture rows share a key and only the
 * position shows which one was picked.
 */
#include "data/SpecDataManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/Json.h"
#include "base/Log.h"
#include "data/Language.h"
#include "data/LanguageManager.h"
#include "tests/data/SpecFixture.h"
#include "tests/data/TempPreferenceStore.h"

namespace {

using base::Decimal;
using base::Json;

class SpecDataManagerTest : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so the tests may assume that the tables
  // are filled.
  void SetUp() override { ASSERT_TRUE(spec.Load(kSpecFixture)); }
  SpecDataManager spec;
};

TEST_F(SpecDataManagerTest, ReadsRowsAsTheFileWritesThem) {
  EXPECT_TRUE(spec.IsDataLoaded());
  ASSERT_EQ(spec.Hero().size(), 3u);

  const HeroMetaData* title = spec.GetHeroMetaData(10001);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->grade, eHeroGrade::COMMON);
  EXPECT_EQ(title->name_key, 100001);
  EXPECT_FLOAT_EQ(title->base_rate, 1.5f);
  EXPECT_EQ(title->hp, 1000);
  EXPECT_EQ(title->odds, 0);  // missing field keeps its zero value

  // An enumeration given by member name; the first of two rows with one id wins.
  const HeroMetaData* legend = spec.GetHeroMetaData(10002);
  ASSERT_NE(legend, nullptr);
  EXPECT_EQ(legend->grade, eHeroGrade::LEGEND);
  EXPECT_EQ(legend->init_lv, 2);
  // Comparing addresses proves two things: row 1 wins over row 2, which has the same id 10002, and
  // the lookup returns a pointer into the table, not to a copy.
  EXPECT_EQ(legend, &spec.Hero()[1]);

  // 5000000000 does not fit in 32 bits, so this also guards the width of the cost field.
  EXPECT_EQ(spec.GetHeroStarMetaData(1)->cost, 5000000000);
  EXPECT_EQ(spec.GetEquipMetaData(1101)->type, eEquipType::WEAPON);
  // The fixture gives this enumeration as the number 12 and the type above as the text "WEAPON";
  // both forms must load.
  EXPECT_EQ(spec.GetEquipMetaData(1101)->own_type_3, eEquipStatType::DAMAGE_RED);
  EXPECT_EQ(spec.Equip().size(), 1u);
  EXPECT_EQ(spec.GetHeroLevelUpMetaData(2), &spec.HeroLevelExp()[1]);
  EXPECT_EQ(spec.GetAchievementMetaData(1)->qid, QuestID::KILL_MINIONS);
  EXPECT_EQ(spec.GetGuideMissionMetaData(10002)->type, GuideMissionType::CLEAR_STAGE);
  EXPECT_EQ(spec.GetBanditMetaData(1)->time, 45);
  EXPECT_EQ(spec.GetMileageShopMetaData(1)->reward_amount, 9000000000);
  EXPECT_EQ(spec.GetPassEventMetaData(1)->start, "2024-01-01T00:00:00");
  EXPECT_EQ(spec.GetPackageMetaData(106001)->use, "Y");
  EXPECT_EQ(spec.GetClassUpMetaData(1)->maxHp.ToString(), "1000.75");

  // The two attendance tables share a row class and stay apart.
  EXPECT_EQ(spec.SevenDayEvent().size(), 1u);
  EXPECT_EQ(spec.Attendance().size(), 2u);
  EXPECT_EQ(spec.Attendance()[1].reward_amount, 6);

  // Decimals keep the file's digits, up to the largest value.
  const StageMetaData* stage = spec.GetStageMetaData(1);
  ASSERT_NE(stage, nullptr);
  // Both stage rows have id 0, so the lookup must go by stage_id. Stage 1 is written second, hence
  // index 1.
  EXPECT_EQ(stage, &spec.Stage()[1]);
  // The trailing zero of 12.50 would be lost if the number passed through a double.
  EXPECT_EQ(stage->hp.ToString(), "12.50");
  EXPECT_EQ(stage->boss_hp, Decimal::MaxValue());
  EXPECT_EQ(stage->gold, 7);
  EXPECT_FLOAT_EQ(stage->boss_time, 30.5f);
}

TEST_F(SpecDataManagerTest, KeyLookupsMissWithAbsent) {
  EXPECT_EQ(spec.GetHeroMetaData(99999), nullptr);
  EXPECT_EQ(spec.GetStageMetaData(3), nullptr);
  EXPECT_EQ(spec.GetLanguageData(0), nullptr);
  EXPECT_EQ(spec.GetPackageMetaData(5), nullptr);  // keyed by pid, not id
  EXPECT_EQ(spec.GetBanditMetaData(2), nullptr);
  // The one training row has id 40009; 40001 is absent.
  EXPECT_EQ(spec.GetTrainingMetaData(40001), nullptr);
  EXPECT_NE(spec.GetTrainingMetaData(40009), nullptr);
}

TEST_F(SpecDataManagerTest, RangeLookupsAreHalfOpenAndFirstRowWins) {
  struct Case {
    const char* exp;
    int lv;  // 0: absent
  };
  // Each row covers last up to but not including exp: 250.49 is still in [100, 250.5) and gives
  // level 2, while 250.5 starts level 3. Values from 600 up have no row. Below zero the first row
  // still answers, so -5 gives level 1, unlike the hero summon count below, where -1 finds
  // nothing.
  for (const Case& c : std::vector<Case>{{"-5", 1}, {"0", 1}, {"99.999", 1}, {"100", 2}, {"250.49", 2},
                                         {"250.5", 3}, {"599", 3}, {"600", 0}, {"1000000", 0}}) {
    const LevelExpMetaData* row = spec.GetLevelExpMetaDataForExp(*Decimal::Parse(c.exp));
    EXPECT_EQ(row ? row->lv : 0, c.lv) << "exp " << c.exp;
  }

  // Rows 1 [0,10) and 2 [10,30) come before the overlapping row 3 [0,100).
  for (auto [count, lv] : std::vector<std::pair<int64_t, int>>{
           {-1, 0}, {0, 1}, {9, 1}, {10, 2}, {29, 2}, {30, 3}, {99, 3}, {100, 0}}) {
    const HeroChestLvMetaData* row = spec.GetHeroChestLvMetaData(count);
    EXPECT_EQ(row ? row->lv : 0, lv) << "hero summons " << count;
  }

  struct EquipCase {
    eEquipType type;
    int64_t count;
    int lv;
  };
  // In the fixture the RING row stands before the WEAPON rows and also covers count 0 at level 1.
  // A lookup that ignored the type would return the right level from the wrong row, which the type
  // check in the loop catches. BELT has no rows at all.
  for (const EquipCase& c : std::vector<EquipCase>{{eEquipType::WEAPON, 0, 1}, {eEquipType::WEAPON, 10, 2},
                                                    {eEquipType::WEAPON, 20, 0}, {eEquipType::RING, 4, 1},
                                                    {eEquipType::RING, 5, 0}, {eEquipType::BELT, 0, 0}}) {
    const EquipChestLvMetaData* row = spec.GetEquipChestLvMetaData(c.type, c.count);
    EXPECT_EQ(row ? row->lv : 0, c.lv) << "type " << static_cast<int>(c.type) << " count " << c.count;
    if (row) {
      EXPECT_EQ(row->type, c.type);
    }
  }
}

TEST_F(SpecDataManagerTest, RuneCostRangesTreatLevelZeroApart) {
  // Rune 60001: (0,10] then (10,20], then a later row (0,30] that only level 21..30 reaches.
  const auto& rows = spec.RuneCost();
  struct Case {
    int rune;
    int lv;
    const RuneCostMetaData* want;
  };
  // Ranges exclude lv_min and include lv_max, so level 10 belongs to the first row and 11 to the
  // next one for that rune. Level 0 would fall outside (0,10], yet it must find the row whose
  // lv_min is 0. Level 21 is past the first two ranges and reaches (0,30]; 31 and -1 match
  // nothing.
  for (const Case& c : std::vector<Case>{{60001, 0, &rows[0]},
                                         {60001, 1, &rows[0]},
                                         {60001, 10, &rows[0]},
                                         {60001, 11, &rows[2]},
                                         {60001, 20, &rows[2]},
                                         {60001, 21, &rows[3]},
                                         {60001, 31, nullptr},
                                         {60001, -1, nullptr},
                                         {60002, 0, &rows[1]},
                                         {60003, 0, nullptr}}) {
    EXPECT_EQ(spec.GetRuneCostMetaData(c.rune, c.lv), c.want) << "rune " << c.rune << " lv " << c.lv;
  }
  // Rune 60001 has rows ending at 10, 20 and 30, and the answer is 30. A rune without rows gives
  // 0.
  EXPECT_EQ(spec.GetMaxLevelRuneCost(60001), 30);
  EXPECT_EQ(spec.GetMaxLevelRuneCost(60002), 5);
  EXPECT_EQ(spec.GetMaxLevelRuneCost(60003), 0);
}

TEST_F(SpecDataManagerTest, ListAndCompositeLookupsKeepFileOrder) {
  auto missions = spec.GetMissionMetaData(1);
  ASSERT_EQ(missions.size(), 2u);
  EXPECT_EQ(missions[0], &spec.Mission()[0]);
  // Index 2, because the row between them belongs to stage 2 and is skipped.
  EXPECT_EQ(missions[1], &spec.Mission()[2]);
  EXPECT_TRUE(spec.GetMissionMetaData(3).empty());

  auto gold = spec.GetDungeonMetaDataList(eDungeonType::GOLD);
  ASSERT_EQ(gold.size(), 2u);
  EXPECT_EQ(gold[0]->stage_id, 1);
  EXPECT_EQ(gold[1]->stage_id, 2);
  EXPECT_TRUE(spec.GetDungeonMetaDataList(eDungeonType::EXP).empty());

  // Rows 10002 and 10003 both have state 2; the earlier one is returned.
  EXPECT_EQ(spec.GetGuideMissionStateData(eGuideMissionState::SHOW_REVIEW)->id, 10002);
  EXPECT_EQ(spec.GetGuideMissionStateData(eGuideMissionState::UNLOCK_SHOP), nullptr);

  // Rarity comes first, then grade. Rows 2 and 3 both hold the pair (1, 2) and the first wins; the
  // swapped pair (2, 1) has no row, so mixed-up arguments would show. The one-argument overload
  // goes by id and can still reach row 3.
  EXPECT_EQ(spec.GetSetBonusMetaData(1, 2)->id, 2);
  EXPECT_EQ(spec.GetSetBonusMetaData(2, 1), nullptr);
  EXPECT_EQ(spec.GetSetBonusMetaData(3)->grade, 2);
}

TEST(SpecDataManagerEmpty, AnswersAbsentUntilLoaded) {
  SpecDataManager spec;
  EXPECT_FALSE(spec.IsDataLoaded());
  EXPECT_EQ(spec.SpecVersion(), 0);
  EXPECT_TRUE(spec.Hero().empty());
  EXPECT_EQ(spec.GetHeroMetaData(10001), nullptr);
  EXPECT_EQ(spec.GetLevelExpMetaDataForExp(Decimal()), nullptr);
  // The same call finds a row once the fixture is loaded, so null here comes from the empty
  // tables.
  EXPECT_EQ(spec.GetRuneCostMetaData(60001, 0), nullptr);
  EXPECT_TRUE(spec.GetMissionMetaData(1).empty());
  EXPECT_EQ(spec.GetMaxLevelRuneCost(60001), 0);
}

// Each broken variant of the fixture must fail the load with one error line that says where.
TEST(SpecDataManagerBroken, FailsCleanlyWithOneErrorLine) {
  struct Case {
    const char* name;
    std::function<std::string()> text;
    std::vector<std::string> mustName;
  };
  // Turns an edit into a text builder. The edit is captured by value because the parameter is gone
  // by the time the returned lambda runs. Every call parses the fixture afresh, so one case's
  // damage does not reach another.
  auto edited = [](std::function<void(Json&)> edit) {
    return [edit] {
      Json j;
      // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a lambda that returns
      // a string.
      EXPECT_TRUE(base::ParseJson(kSpecFixture, j));
      edit(j);
      return base::WriteJson(j);
    };
  };
  // Each case pairs a broken text with the fragments its error line must contain. Row numbers
  // count from 0, so an edit to Hero[2] must be reported as "row 2". The out-of-range case uses 2
  // to the power 40, beyond any 32-bit integer.
  const std::vector<Case> cases = {
      {"not JSON", [] { return std::string(kSpecFixture).substr(0, 200); }, {"not valid JSON"}},
      {"empty text", [] { return std::string(); }, {"not valid JSON"}},
      {"root is an array", [] { return std::string("[]"); }, {"JSON object", "array"}},
      {"missing table", edited([](Json& j) { j.erase("Stage"); }), {"\"Stage\"", "missing"}},
      {"table is null", edited([](Json& j) { j["Bandit"] = nullptr; }), {"\"Bandit\"", "array", "null"}},
      {"table is an object", edited([](Json& j) { j["Stage"] = Json::object(); }), {"\"Stage\"", "array", "object"}},
      {"row is not an object", edited([](Json& j) { j["Hero"][1] = 5; }), {"\"Hero\"", "row 1", "object"}},
      {"row is an array", edited([](Json& j) { j["Own"][0] = Json::array(); }), {"\"Own\"", "row 0", "array"}},
      {"array in a field", edited([](Json& j) { j["Boss"][0]["name_key"] = Json::array({1}); }),
       {"\"Boss\"", "row 0", "name_key", "array"}},
      {"text in an integer", edited([](Json& j) { j["Hero"][2]["atk"] = "abc"; }),
       {"\"Hero\"", "row 2", "atk", "string"}},
      {"fraction in an integer", edited([](Json& j) { j["Stage"][0]["wave"] = base::MakeRawNumber("1.5"); }),
       {"\"Stage\"", "row 0", "wave"}},
      {"integer out of range", edited([](Json& j) { j["Skill"][0]["mana"] = int64_t{1} << 40; }),
       {"\"Skill\"", "row 0", "mana"}},
      {"unknown enum name", edited([](Json& j) { j["Hero"][0]["grade"] = "SUPREME"; }),
       {"\"Hero\"", "row 0", "grade", "SUPREME"}},
      {"text in a decimal", edited([](Json& j) { j["LevelExp"][1]["exp"] = "lots"; }),
       {"\"LevelExp\"", "row 1", "exp"}},
      {"object in a text", edited([](Json& j) { j["Language"][0]["en"] = Json::object(); }),
       {"\"Language\"", "row 0", "en"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One capture per case, so that the count of one error below is not added up across cases.
    base::LogCapture log;
    SpecDataManager spec;
    EXPECT_FALSE(spec.Load(c.text()));
    EXPECT_FALSE(spec.IsDataLoaded());
    // Hero must stay empty even when the fault is in another table, such as Language: a failed
    // load publishes none of its rows.
    EXPECT_TRUE(spec.Hero().empty());
    EXPECT_EQ(spec.GetHeroMetaData(10001), nullptr);
    // Fatal because back() on an empty list is undefined. It also ends the whole loop, so later
    // cases do not run after a failure here.
    ASSERT_EQ(log.Count(base::LogLevel::Error), 1u);
    const std::string& line = log.Lines().back().text;
    for (const std::string& part : c.mustName) EXPECT_NE(line.find(part), std::string::npos) << line;
  }
}

TEST(SpecDataManagerBroken, FailedReloadKeepsTheSpecInUse) {
  base::LogCapture log;
  SpecDataManager spec;
  ASSERT_TRUE(spec.Load(kSpecFixture));
  // Valid JSON with an object at the root, but Hero is a number instead of an array. The load
  // fails and the rows from the first load must go on answering.
  EXPECT_FALSE(spec.Load("{\"Hero\": 1}"));
  EXPECT_TRUE(spec.IsDataLoaded());
  EXPECT_NE(spec.GetHeroMetaData(10001), nullptr);
}

TEST(SpecDataManagerInstance, IsNullUntilSetAndClearedWithItsManager) {
  EXPECT_EQ(SpecDataManager::Instance(), nullptr);
  {
    SpecDataManager spec;
    SpecDataManager::SetInstance(&spec);
    EXPECT_EQ(SpecDataManager::Instance(), &spec);
  }
  // Nobody resets the pointer by hand: the manager left scope at the brace above, so its
  // destruction must have cleared the instance.
  EXPECT_EQ(SpecDataManager::Instance(), nullptr);
}

// Adds the static instance to the loaded fixture. GetName and GetDesc take no manager, so a row
// can only reach the language table through that shared pointer.
class LocalizedTextTest : public SpecDataManagerTest {
 protected:
  void SetUp() override {
    // gtest calls only the most derived SetUp, so the base version that loads the spec has to be
    // called explicitly.
    SpecDataManagerTest::SetUp();
    SpecDataManager::SetInstance(&spec);
  }
  void TearDown() override { SpecDataManager::SetInstance(nullptr); }
};

TEST_F(LocalizedTextTest, NamesResolveThroughTheLanguageTable) {
  const LanguageMetaData* row = spec.GetLanguageData(100001);
  ASSERT_NE(row, nullptr);
  // Language::NONE and the value 42, which stands for no listed language, must both give an empty
  // text rather than fall back to English.
  const std::vector<std::pair<Language, std::string>> texts = {
      {Language::EN, "Knight"}, {Language::KR, "기사"},   {Language::TC, "騎士"}, {Language::SC, "骑士"},
      {Language::JP, "騎士"},   {Language::DE, "Ritter"}, {Language::RU, "Рыцарь"}, {Language::NONE, ""},
      {static_cast<Language>(42), ""}};
  for (const auto& [lan, text] : texts) EXPECT_EQ(row->GetText(lan), text) << static_cast<int>(lan);

  const HeroMetaData& hero = *spec.GetHeroMetaData(10001);
  EXPECT_EQ(hero.GetName(), "Knight");  // no localisation manager: English
  EXPECT_EQ(hero.GetDesc(), "");        // desc_key 0

  // With the localisation manager the player's language rules, for every row that has names.
  TempPreferenceStore prefs;
  // Declared after prefs and therefore destroyed before it, so the preference store exists for the
  // manager's whole life.
  LanguageManager manager;
  manager.Awake();
  manager.ApplyAccountLanguage("KR");
  EXPECT_EQ(hero.GetName(), "기사");
  manager.ApplyAccountLanguage("RU");
  EXPECT_EQ(hero.GetName(), "Рыцарь");
  // A row built by hand, outside any table, still resolves its keys. The negative name key gives
  // an empty text without affecting the valid description key.
  HeroMetaData negative;
  negative.name_key = -3;
  negative.desc_key = 100001;
  EXPECT_EQ(negative.GetName(), "");
  EXPECT_EQ(negative.GetDesc(), "Рыцарь");
}

}  // namespace
