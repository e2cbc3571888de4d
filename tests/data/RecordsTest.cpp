// The player records: their JSON form (keys, order, defaults, exact numbers) and their formulas.
#include <climits>

#include "tests/data/DataTestSupport.h"

namespace {

class RecordsTest : public DataManagerTestBase {};

// A full lobby reply goes through the records and comes back out of a save of every category
// byte for byte: 64-bit extremes, an integer above 2^53, a 29-digit decimal, doubles with
// fractions, a non-ASCII name and a null category; the upload's streamed text is the same.
TEST_F(RecordsTest, LobbyToRecordsToSaveIsByteExact) {
  const std::string lobby = ReadTextFile(DataFixturePath("lobby_existing_account.json"));
  ASSERT_TRUE(Load(lobby));
  EXPECT_TRUE(saves.empty()) << "a consistent account needs no repair";

  manager->SaveData(eDataType::All);
  ASSERT_EQ(saves.size(), 1u);
  base::Json categories = base::Json::object();
  for (size_t i = 0; i < saves[0].categories.size(); ++i) {
    EXPECT_EQ(saves[0].items[i]["uid"], 42);
    EXPECT_EQ(saves[0].streamed[i], base::WriteJson(saves[0].items[i])) << saves[0].categories[i];
    categories[saves[0].categories[i]] = saves[0].items[i]["data"];
  }
  base::Json root = base::Json::object();
  root["UserData"] = categories;
  root["nickname"] = "Ærin";
  root["weekNumber"] = 18;
  root["existsPost"] = 2;
  EXPECT_EQ(base::WriteJson(root), lobby);
  EXPECT_EQ(DataManager::Jewel(), 9007199254740993);
  EXPECT_EQ(DataManager::User()->accExp.ToString(), "12345678901234568040.123456789");
}

TEST_F(RecordsTest, DefaultsOfFreshAndSparseRecords) {
  const base::Json user = base::ToJson(UserData());
  EXPECT_EQ(user.size(), 68u);
  EXPECT_EQ(user.begin().key(), "uid");
  EXPECT_EQ((--user.end()).key(), "guideMission");
  EXPECT_TRUE(user["createdTime"].is_null());
  EXPECT_TRUE(user["guideMission"].is_null());
  EXPECT_EQ(user["deck"], base::Json::array());
  EXPECT_EQ(user["nickName"], "");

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
  for (const AchievementCase& c : {AchievementCase{1, 10}, {2, 15}, {3, 25}, {4, 40}}) {
    AchievementData a(spec.Achievement()[0]);
    a.lv = c.lv;
    EXPECT_EQ(a.Max(), c.max) << "lv " << c.lv;
  }
  AchievementData huge(spec.Achievement()[0]);
  huge.lv = INT_MAX;  // the 32-bit product wraps, as the game's does; no overflow trap
  EXPECT_GE(huge.Max(), INT_MIN);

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
  DataManager::User()->stage = 50;
  EXPECT_TRUE(shop.Lock());
  DataManager::User()->stage = 51;
  EXPECT_FALSE(shop.Lock());
  shop.count = 2;
  EXPECT_TRUE(shop.Complete());
  MileageShopData unlimited(2);
  unlimited.count = 100;
  EXPECT_FALSE(unlimited.Complete());

  // The cost row needs 2 copies of 1101 (the list has 5) and 5 of 9999 (not in the list: skipped).
  RuneData rune(60001);
  EXPECT_TRUE(rune.CanUpgrade());
  (*DataManager::EquipList())[0].count = 1;
  EXPECT_FALSE(rune.CanUpgrade());

  QuestData big(spec.Quest()[1]);
  big.cur = 2147483648;
  EXPECT_TRUE(big.IsDone());

  BookData book(50001);
  book.lv = 2;
  EXPECT_FLOAT_EQ(book.UpgradeRate(), 0.75f);
  EXPECT_FLOAT_EQ(book.BookNextStat(), 1.5f);

  TimeEventData orphan(99);
  EXPECT_EQ(orphan.id, 99);
  EXPECT_EQ(orphan.MetaData(), nullptr);
}

}  // namespace
