// The player records: their JSON form (keys, order, defaults, exact numbers) and their formulas.
#include <climits>
#include <string>
#include <tuple>

#include "data/LanguageManager.h"
#include "data/spec/RuneMetaData.h"
#include "data/spec/ServerSpecData.h"
#include "tests/data/TempPreferenceStore.h"

#include "tests/data/DataTestSupport.h"

namespace {

class RecordsTest : public DataManagerTestBase {};

// A full lobby reply goes through the records and comes back out of a save of every category
// byte for byte: 64-bit extremes, an integer above 2^53, a 29-digit decimal, doubles with
// fractions, a non-ASCII name and a null category.
TEST_F(RecordsTest, LobbyToRecordsToSaveIsByteExact) {
  const std::string lobby = ReadTextFile(DataFixturePath("lobby_existing_account.json"));
  ASSERT_TRUE(Load(lobby));
  EXPECT_TRUE(saves.empty()) << "a consistent account needs no repair";

  // Saving every category must arrive as one save, not as one save per category, which is why
  // exactly one entry is expected.
  manager->SaveData(eDataType::All);
  ASSERT_EQ(saves.size(), 1u);
  base::Json categories = base::Json::object();
  // The categories and items lists of a save run in parallel: entry i of one names the data held
  // in entry i of the other.
  for (size_t i = 0; i < saves[0].categories.size(); ++i) {
    EXPECT_EQ(saves[0].items[i]["uid"], 42);
    categories[saves[0].categories[i]] = saves[0].items[i]["data"];
  }
  // The result is compared as text, so the order of these assignments matters and must follow the
  // fixture. The three values after UserData are typed in by hand and have to change together with
  // the fixture.
  base::Json root = base::Json::object();
  root["UserData"] = categories;
  root["nickname"] = "Ærin";
  root["weekNumber"] = 18;
  root["existsPost"] = 2;
  EXPECT_EQ(base::WriteJson(root), lobby);
  // This is 2^53 + 1, the first whole number a double cannot hold. Passing through a double would
  // turn it into 9007199254740992.
  EXPECT_EQ(DataManager::Jewel(), 9007199254740993);
  EXPECT_EQ(DataManager::User()->accExp.ToString(), "12345678901234568040.123456789");
}

TEST_F(RecordsTest, DefaultsOfFreshAndSparseRecords) {
  const base::Json user = base::ToJson(UserData());
  // The field count and the first and last keys pin the shape of the record, so adding, removing
  // or moving a field at either end has to be followed here.
  EXPECT_EQ(user.size(), 68u);
  EXPECT_EQ(user.begin().key(), "uid");
  EXPECT_EQ((--user.end()).key(), "guideMission");
  EXPECT_TRUE(user["createdTime"].is_null());
  EXPECT_TRUE(user["guideMission"].is_null());
  EXPECT_EQ(user["deck"], base::Json::array());
  EXPECT_EQ(user["nickName"], "");

  // Keys missing from the text keep the record's own defaults, several of which are not zero, and
  // an unknown key neither fails the read nor disturbs the rest.
  UserData sparse;
  ASSERT_TRUE(base::FromJsonText(R"({"uid":7,"unknown":1,"lan":"EN"})", sparse));
  EXPECT_EQ(sparse.torch, 3);
  EXPECT_EQ(sparse.rank, -1);
  EXPECT_EQ(sparse.accMissionCount, -1);
  EXPECT_EQ(sparse.stage, 1);
  EXPECT_TRUE(sparse.isIntroView);

  TimeData time;
  ASSERT_TRUE(base::FromJsonText("{}", time));
  EXPECT_EQ(time.dungeonGoldEnterCount, 3);
  EXPECT_EQ(time.dungeonOreAdCharge, 3);
  EXPECT_TRUE(time.listTimeEvent.empty());
  EXPECT_EQ(base::ToJson(time).size(), 51u);

  // Links and computed values never reach the JSON.
  HeroData hero(spec.Hero()[0]);
  hero.name = "Knight";
  hero.isNew = true;
  const base::Json heroJson = base::ToJson(hero);
  EXPECT_FALSE(heroJson.contains("name"));
  EXPECT_FALSE(heroJson.contains("isNew"));
  EXPECT_EQ(base::WriteJson(base::ToJson(TrainingData(spec.Training()[0]))),
            R"({"lv":0,"id":40007,"overLevel":0,"overLevelDate":""})");
  EXPECT_EQ(base::WriteJson(base::ToJson(EquipData())), R"({"id":0,"lv":-1,"count":0,"mergeCount":0})");
}

TEST_F(RecordsTest, Formulas) {
  ASSERT_TRUE(Load(ReadTextFile(DataFixturePath("lobby_existing_account.json"))));

  EquipData weapon(spec.Equip()[0]);
  // At level 2 the next value lies one step of 0.25 above the current one: 1.5 becomes 1.75.
  weapon.lv = 2;
  EXPECT_FLOAT_EQ(weapon.CurrentOwn3Stat(), 1.5f);
  EXPECT_FLOAT_EQ(weapon.NextOwn3Stat(), 1.75f);
  EXPECT_FLOAT_EQ(weapon.CurrentOwn2Stat(), 1.0f);
  EXPECT_FLOAT_EQ(weapon.CurrentEquipStat(), 2.0f);
  EXPECT_EQ(weapon.Cost(), 120);

  struct AchievementCase {
    int32_t lv;
    int64_t max;
  };
  // The row gives 10 + 5 x (lv x (lv - 1) / 2). Level 3 gives 10 + 5 x 3 = 25 and level 4 gives 10
  // + 5 x 6 = 40.
  for (const AchievementCase& c : {AchievementCase{1, 10}, {2, 15}, {3, 25}, {4, 40}}) {
    AchievementData a(spec.Achievement()[0]);
    a.lv = c.lv;
    EXPECT_EQ(a.Max(), c.max) << "lv " << c.lv;
  }
  AchievementData huge(spec.Achievement()[0]);
  huge.lv = INT_MAX;  // the 32-bit product wraps, as the game's does; no overflow trap
  // INT_MAX x (INT_MAX - 1) = 2^31 + 2 (mod 2^32), as int32 -2147483646, halved -1073741823;
  // 10 + 5 x that wraps to -1073741809.
  EXPECT_EQ(huge.Max(), -1073741809);

  // The three costs fit 10 x lv x lv: nothing at level 0, 90 at level 3 and 100000 at level 100,
  // which is also the level limit.
  TrainingData training(spec.Training()[0]);
  EXPECT_EQ(training.Cost(), 0);
  training.lv = 3;
  EXPECT_EQ(training.Cost(), 90);
  training.lv = 100;
  EXPECT_EQ(training.Cost(), 100000);
  EXPECT_TRUE(training.IsMaxLevel());

  HonorData honor(1);
  honor.lv = 4;
  EXPECT_EQ(honor.Cost(), 18);
  HonorData wraps(2);
  wraps.lv = 1;
  EXPECT_EQ(wraps.Cost(), INT_MIN);  // 2147483647 + 1 in 32 bits

  HeroData* title = DataManager::TavrinData();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetNeedExp(), 10);  // COMMON at star 1
  HeroData* heroGrade = manager->GetHeroData(10003);
  heroGrade->star = 1;
  EXPECT_EQ(heroGrade->GetNeedExp(), -1);  // HERO grade has no column
  EXPECT_EQ(heroGrade->Atk(), 50);         // every hero uses the title hero's attack
  EXPECT_FLOAT_EQ(title->SkillRate(), 0.5f + 0.25f * 3);
  EXPECT_FLOAT_EQ(title->OwnRate(), 0.75f);
  EXPECT_FLOAT_EQ(title->AtkRate(), 1.5f);
  // Probes both sides of the limit: at star 3 a skill can still rise from 29, but not from 30.
  HeroData star3;
  star3.star = 3;
  star3.skillLevel = 29;
  EXPECT_TRUE(star3.CanSkillUpgrade());
  star3.skillLevel = 30;
  EXPECT_FALSE(star3.CanSkillUpgrade());
  EXPECT_EQ(HeroData::MaxStar(), 3);

  MissionData mission(1);
  mission.progress = 10;
  ASSERT_NE(mission.GetMetaData(), nullptr);
  EXPECT_EQ(mission.GetMetaData()->progress_id, 10);
  EXPECT_EQ(mission.JewelReward(), 50);
  EXPECT_TRUE(mission.Clear());

  MileageShopData shop(1);
  // User() points at the live record, so the lock follows the stage at once. It holds up to and
  // including stage 50 and opens at 51.
  DataManager::User()->stage = 50;
  EXPECT_TRUE(shop.Lock());
  DataManager::User()->stage = 51;
  EXPECT_FALSE(shop.Lock());
  shop.count = 2;
  EXPECT_TRUE(shop.Complete());
  // The second shop row has no purchase limit, so even 100 purchases do not complete it, unlike
  // the first row, which is complete at 2.
  MileageShopData unlimited(2);
  unlimited.count = 100;
  EXPECT_FALSE(unlimited.Complete());

  // The cost row needs 2 copies of 1101 (the list has 5) and 5 of 9999 (not in the list: skipped).
  RuneData rune(60001);
  EXPECT_TRUE(rune.CanUpgrade());
  (*DataManager::EquipList())[0].count = 1;
  // One copy is below the 2 that the cost row asks for. This relies on the first entry of the
  // equipment list being item 1101.
  EXPECT_FALSE(rune.CanUpgrade());

  QuestData big(spec.Quest()[1]);
  // One more than INT_MAX. Narrowed to 32 bits it would turn negative and the quest would look
  // unfinished.
  big.cur = 2147483648;
  EXPECT_TRUE(big.IsDone());

  BookData book(50001);
  book.lv = 2;
  EXPECT_FLOAT_EQ(book.UpgradeRate(), 0.75f);
  // The next stat is taken at level 3: 0.5 x 3 = 1.5.
  EXPECT_FLOAT_EQ(book.BookNextStat(), 1.5f);

  // An id without a spec row still makes a usable record; only its MetaData is null, so callers
  // have to test for that.
  TimeEventData orphan(99);
  EXPECT_EQ(orphan.id, 99);
  EXPECT_EQ(orphan.MetaData(), nullptr);
}

// The next-level values and the attack rate at the largest levels and stars stay finite and are
// computed without a signed overflow (the sanitizer build traps one).
TEST_F(RecordsTest, LargestLevelsDoNotOverflow) {
  ASSERT_TRUE(Load(ReadTextFile(DataFixturePath("lobby_existing_account.json"))));
  // The next level of the largest one is 2^31.
  constexpr float kNext = 2147483648.0f;
  const EquipMetaData& weaponRow = spec.Equip()[0];
  EquipData weapon(weaponRow);
  // Adding 1 to this level in 32 bits would overflow. A float cannot tell INT_MAX from 2^31, so
  // what the comparison catches is a wrapped level, whose sign would flip the result.
  weapon.lv = INT_MAX;
  EXPECT_FLOAT_EQ(weapon.NextEquipStat(), weaponRow.equip_value + weaponRow.equip_incValue * kNext);
  EXPECT_FLOAT_EQ(weapon.NextOwn3Stat(), weaponRow.own_value_3 + weaponRow.own_incValue_3 * kNext);
  TrainingData training(spec.Training()[0]);  // train_inc 2
  training.lv = INT_MAX;
  EXPECT_FLOAT_EQ(training.NextStat(), 2.0f * kNext);
  BookData book(50001);  // stat_inc 0.5
  book.lv = INT_MAX;
  EXPECT_FLOAT_EQ(book.BookNextStat(), 0.5f * kNext);
  RuneData rune(60001);
  rune.lv = INT_MAX;
  ASSERT_NE(rune.MetaData(), nullptr);
  EXPECT_FLOAT_EQ(rune.RuneNextStat(), rune.MetaData()->stat_inc * kNext);
  HeroData* title = DataManager::TavrinData();
  // The rate is 1.5 + 0.5 x (star - 1), and star - 1 lies below the 32-bit range here, so the
  // subtraction has to happen in a wider type or in floating point.
  title->star = INT_MIN;
  EXPECT_FLOAT_EQ(title->AtkRate(), 1.5f + 0.5f * -2147483649.0f);
  // The class after this one would be 2^31, which no 32-bit class level can equal, so the answer
  // has to be false and must be reached without overflow.
  DataManager::User()->classLevel = INT_MAX;
  EXPECT_FALSE(DataManager::CanPromotion());
}

// The texts the hero panel, the cards and the training rows show, from a small table of rows.
TEST(RecordTexts, StatAndDescriptionTexts) {
  ServerSpecData data;
  auto text = [&data](int32_t id, const char* en, const char* kr) {
    LanguageMetaData row;
    row.id = id;
    row.en = en;
    row.kr = kr;
    data.Language.push_back(row);
  };
  text(900, "Attack +{0}", "공격력 +{0}");
  text(901, "Strikes for {0}", "{0} 피해");
  auto skill = [&data](int32_t id, eValueType type, float base, float inc) {
    SkillMetaData row;
    row.id = id;
    row.value_type = type;
    row.base_rate = base;
    row.inc_rate = inc;
    row.desc_key = 901;
    data.Skill.push_back(row);
  };
  skill(1, eValueType::NUMBER, 1500000.0f, 250000.0f);
  skill(2, eValueType::TIME, 1.25f, 0.25f);
  skill(3, eValueType::PERCENT, 0.5f, 0.25f);
  OwnMetaData own;
  own.id = 7;
  own.desc_key = 900;
  data.Own.push_back(own);
  for (int32_t skillId : {1, 2, 3}) {
    // Hero 10001 gets skill 1, 10002 skill 2 and 10003 skill 3, so picking a hero below also picks
    // the value type being formatted.
    HeroMetaData hero;
    hero.id = 10000 + skillId;
    hero.skill_id = skillId;
    hero.own_id = 7;
    hero.own_value = 0.25f;
    hero.own_inc = 0.0625f;
    data.Hero.push_back(hero);
  }
  for (auto [id, type, inc] : {std::tuple{40001, eValueType::NUMBER, 2.0f}, std::tuple{40002, eValueType::PERCENT, 0.125f}}) {
    TrainingMetaData row;
    row.id = id;
    row.value_type = type;
    row.train_inc = inc;
    row.train_maxLv = 10;
    data.Training.push_back(row);
  }
  SpecDataManager spec;
  spec.SetServerSpecData(std::move(data));
  // Has to come before the records are used: they are given only an id, and UpdateSpecData needs
  // the installed tables to find their rows.
  SpecDataManager::SetInstance(&spec);

  struct Case {
    int32_t heroId, skillLevel;
    const char* skillText;
  };
  // The value is base + inc x skill level. 1500000 + 250000 x 2 is 2000000, shown as 2.00M; 1.25 +
  // 0.25 x 1 is 1.5 seconds; 0.5 + 0.25 x 3 is 1.25, shown as 125%.
  for (const Case& c : {Case{10001, 2, "2.00M"}, Case{10002, 1, "1.5sec"}, Case{10003, 3, "125%"}}) {
    SCOPED_TRACE(c.heroId);
    HeroData hero;
    hero.id = c.heroId;
    hero.UpdateSpecData();
    hero.skillLevel = c.skillLevel;
    hero.ownLevel = 2;
    EXPECT_EQ(hero.GetOwnStatText(), "37.5%");  // 0.25 + 0.0625 x 2
    EXPECT_EQ(hero.OwnDescText(), "Attack +37.5%");
    EXPECT_EQ(hero.GetSkillStatText(), c.skillText);
    EXPECT_EQ(hero.SkillDescText(), std::string("Strikes for ") + c.skillText);
  }

  TrainingData number;
  number.id = 40001;
  number.UpdateSpecData();
  number.lv = 3;
  // False asks for the current level and true for the next: 2 x 3 = 6, then 2 x 4 = 8.
  EXPECT_EQ(number.GetStatText(false), "6");
  EXPECT_EQ(number.GetStatText(true), "8");
  TrainingData percent;
  percent.id = 40002;
  percent.UpdateSpecData();
  percent.lv = 1;
  EXPECT_EQ(percent.GetStatText(false), "12.5%");
  EXPECT_EQ(percent.GetStatText(true), "25%");
  // Level 10 is the row's train_maxLv. There both texts are empty, the current one included.
  percent.lv = 10;
  EXPECT_EQ(percent.GetStatText(false), "");
  EXPECT_EQ(percent.GetStatText(true), "");

  // In the player's language: the descriptions and the seconds word.
  {
    // Declared before the language manager, so it is destroyed after it and the manager has the
    // temporary store for its whole life.
    TempPreferenceStore prefs;
    LanguageManager language;
    language.Awake();
    language.ApplyAccountLanguage("KR");
    HeroData hero;
    hero.id = 10002;
    hero.UpdateSpecData();
    hero.skillLevel = 1;
    hero.ownLevel = 2;
    EXPECT_EQ(hero.OwnDescText(), "공격력 +37.5%");
    EXPECT_EQ(hero.SkillDescText(), "1.5초 피해");
  }
  // The local tables are destroyed when the test returns, so the global pointer is cleared first;
  // otherwise later tests would find a dangling instance.
  SpecDataManager::SetInstance(nullptr);
}

}  // namespace
