// What chests, packages, guide chests, set offers and mails contain: guaranteed and free draws,
// summon levels, the order of the result, merging of repeated picks, the fixed grade weights of
// equipment, and the gaps of incomplete design data.
#include <map>

#include "base/Log.h"
#include "base/Random.h"
#include "data/spec/ChestMetaData.h"
#include "data/spec/HeroMetaData.h"
#include "data/spec/PackageMetaData.h"
#include "popups/PopupManager.h"
#include "tests/data/GameRulesTestSupport.h"

namespace {

// Stands in for the real popup manager: a request to show a popup is written down and nothing is
// displayed. A test adds it as a component to a node of the host's engine, and until it does,
// rewards are granted without any popup manager.
class RecordingPopups : public PopupManager {
  ENGINE_COMPONENT(RecordingPopups)

 public:
  std::vector<ePopupType> shown;

 protected:
  // Requests are kept in order and with repeats, so comparing the whole vector also proves that a
  // popup was asked for exactly once. The flag is ignored.
  void ShowPopup(ePopupType type, bool) override { shown.push_back(type); }
};

class ChestTest : public GameRulesTestBase {
 protected:
  void SetUp() override {
    GameRulesTestBase::SetUp();
    // The draws are random, so a fixed seed makes each test see the same sequence on every run.
    // Another seed changes which heroes and items come out, but the expected counts do not name
    // them.
    base::Random::Gameplay().Seed(20240501);
  }

  // Tables filled with push_back keep the rows they already have, while tables that are assigned
  // are replaced as a whole. The expected values of the tests below are derived from these rows,
  // so change both together.
  void ExtendSpec(base::Json& s) override {
    // Grade 5 gets two heroes, 10007 and 10008. Draws of that grade therefore have a choice, yet
    // many draws still collapse into two entries at most.
    for (const char* hero : {R"({"id": 10004, "grade": 1, "init_lv": 1})", R"({"id": 10005, "grade": 1, "init_lv": 1})",
                             R"({"id": 10006, "grade": 2, "init_lv": 1})", R"({"id": 10007, "grade": 5, "init_lv": 4})",
                             R"({"id": 10008, "grade": 5, "init_lv": 4})"}) {
      s["Hero"].push_back(base::Json::parse(hero));
    }
    // Weapons of rarity 1, 3 and 7 in grades 1 to 4; 2115 shares slot, rarity and grade with 2111.
    for (int rarity : {1, 3, 7}) {
      for (int grade = 1; grade <= 4; ++grade) {
        // The id encodes rarity and grade: rarity 1, grade 1 gives 2111 and rarity 7, grade 1
        // gives 2171. The tests below use these ids directly.
        s["Equipment"].push_back({{"id", 2100 + rarity * 10 + grade}, {"type", "WEAPON"}, {"rarity", rarity},
                                  {"grade", grade}, {"max_level", 50}});
      }
    }
    // Appended after the loop so that 2111 comes first in the table. Draws are expected to return
    // 2111 and not this row, while a set offer lists both.
    s["Equipment"].push_back(base::Json::parse(R"({"id": 2115, "type": "WEAPON", "rarity": 1, "grade": 1, "max_level": 50})"));
    // The summon count selects the row: 0 falls into the first, which yields grades 1 and 2 at 70
    // to 30, and 150 into the second, which yields grade 5 alone. A count of 5000 lies beyond
    // both.
    s["HeroChestLv"] = base::Json::parse(R"([
      {"id": 1, "lv": 1, "last": 0, "exp": 100, "hero_1": 70, "hero_2": 30},
      {"id": 2, "lv": 2, "last": 100, "exp": 1000, "hero_5": 1}
    ])");
    // Free equipment draws can give rarity 1 alone, so any rarity 3 or 7 in a result must come
    // from a chest's guaranteed part.
    s["EquipmentChestLv"] = base::Json::parse(R"([
      {"id": 1, "type": "WEAPON", "lv": 1, "last": 0, "exp": 100, "equip_1": 1}
    ])");
    // Guaranteed heroes count towards hero_count: 90001 gives ten heroes, one of them grade 5.
    // When they exceed it, all of them still come out, so 90002 gives three. Rarity 7 equipment
    // comes on top of equip_count, so 90101 gives eleven weapons, but the rarity 3 weapon of 90003
    // is counted inside it.
    s["Chest"] = base::Json::parse(R"([
      {"id": 90001, "hero_count": 10, "hero_5": 1},
      {"id": 90002, "hero_count": 2, "hero_1": 1, "hero_2": 2},
      {"id": 90101, "equip_type": "WEAPON", "equip_count": 10, "equip_7": 1},
      {"id": 90003, "hero_count": 2, "hero_5": 2, "equip_type": "WEAPON", "equip_count": 1, "equip_3": 1, "book": 1},
      {"id": 91001, "book": 3}
    ])");
    // The second package has no contents at all and must give an empty list.
    s["Package"] = base::Json::parse(R"([
      {"id": 1, "pid": 1, "jewel": 10, "stone": 5, "weapon_id": 2111, "hero_5": 2},
      {"id": 2, "pid": 2}
    ])");
    // Two keys name the same hero, which must become one entry of count 2. The unused key numbers
    // in between must not produce entries.
    s["GuideChest"] = base::Json::parse(R"([
      {"id": 1, "hero_key_1": 10002, "hero_key_3": 10002, "equip_key_1": 2111, "equip_key_10": 2171}
    ])");
  }

  // Total count per hero grade (or equipment rarity) of a result, and the ids seen.
  std::map<int, int> HeroGrades(const std::vector<RewardData>& list) {
    std::map<int, int> grades;
    for (const RewardData& r : list) {
      if (r.type != eRewardType::HERO) continue;
      // Checked in the helper so that every test that counts hero grades also proves that the
      // title hero is not handed out.
      EXPECT_NE(r.rewardID, RewardManager::TITLE_HERO_ID);
      // Adds the entry's count and not 1, because repeated picks share an entry. The id must exist
      // in the design data, since the lookup result is dereferenced unchecked.
      grades[static_cast<int>(spec.GetHeroMetaData(r.rewardID)->grade)] += r.count.ToInt32();
    }
    return grades;
  }
  std::map<int, int> EquipRarities(const std::vector<RewardData>& list) {
    std::map<int, int> rarities;
    for (const RewardData& r : list) {
      if (r.type != eRewardType::EQUIP) continue;
      EXPECT_NE(r.rewardID, 2115) << "a shared slot, rarity and grade always gives the first row";
      rarities[spec.GetEquipMetaData(r.rewardID)->rarity] += r.count.ToInt32();
    }
    return rarities;
  }
  // Compares every pair of entries once by type and id. Lists here hold few entries, so the
  // quadratic cost does not matter.
  static void ExpectMerged(const std::vector<RewardData>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
      for (size_t j = i + 1; j < list.size(); ++j) {
        EXPECT_FALSE(list[i].type == list[j].type && list[i].rewardID == list[j].rewardID)
            << "repeated picks merge into one entry: " << list[i].rewardID;
      }
    }
  }
};

TEST_F(ChestTest, HeroChestGuaranteesItsGradesAndDrawsTheRestByTheSummonLevel) {
  // Level 1 (count 0): the free heroes are COMMON or RARE, so the one LEGEND is the guaranteed one.
  std::vector<RewardData> low = rewards->OpenChest(90001);
  std::map<int, int> grades = HeroGrades(low);
  // Reading a grade that was not drawn yields 0 but also inserts it into the map. That is harmless
  // here because the map is replaced before it is compared as a whole.
  EXPECT_EQ(grades[1] + grades[2] + grades[5], 10);
  EXPECT_EQ(grades[5], 1);
  // Nine of the ten heroes are free draws with a 70 to 30 split, so a result without any grade 1
  // hero would be extremely unlikely (0.3 to the ninth power).
  EXPECT_GT(grades[1], 0);
  ExpectMerged(low);

  // Level 2 (count 150) draws only LEGEND heroes.
  DataManager::User()->accHeroSummon = 150;
  grades = HeroGrades(rewards->OpenChest(90001));
  EXPECT_EQ(grades, (std::map<int, int>{{5, 10}}));

  // Guaranteed counts at or above hero_count: exactly those, with no summon level needed.
  DataManager::User()->accHeroSummon = 5000;  // no level row holds it
  grades = HeroGrades(rewards->OpenChest(90002));
  EXPECT_EQ(grades, (std::map<int, int>{{1, 1}, {2, 2}}));

  // Free draws without a level row: only the guaranteed heroes come out.
  grades = HeroGrades(rewards->OpenChest(90001));
  // The nine free draws of this chest are dropped without an error and the one guaranteed LEGEND
  // remains.
  EXPECT_EQ(grades, (std::map<int, int>{{5, 1}}));
}

TEST_F(ChestTest, EquipmentChestAddsGuaranteedTopRarityOnTopOfItsCount) {
  std::vector<RewardData> list = rewards->OpenChest(90101);
  EXPECT_EQ(EquipRarities(list), (std::map<int, int>{{1, 10}, {7, 1}}));
  ExpectMerged(list);
}

TEST_F(ChestTest, ResultListsHeroesThenEquipmentThenBooks) {
  std::vector<RewardData> list = rewards->OpenChest(90003);
  std::vector<eRewardType> types;
  for (const RewardData& r : list) {
    // Collapses neighbours of the same type, so HERO, HERO, EQUIP, BOOK becomes HERO, EQUIP, BOOK.
    // A type that came back after another one would be listed twice and fail the comparison.
    if (types.empty() || types.back() != r.type) types.push_back(r.type);
  }
  EXPECT_EQ(types, (std::vector<eRewardType>{eRewardType::HERO, eRewardType::EQUIP, eRewardType::BOOK}));
  EXPECT_EQ(HeroGrades(list), (std::map<int, int>{{5, 2}}));
  EXPECT_EQ(EquipRarities(list), (std::map<int, int>{{3, 1}}));

  // Three books from a single book record: one entry of count 3.
  std::vector<RewardData> books = rewards->OpenChest(91001);
  ASSERT_EQ(books.size(), 1u);
  EXPECT_EQ(books[0].rewardID, 50001);
  EXPECT_EQ(books[0].count.ToString(), "3");

  // An unknown chest id gives an empty list.
  EXPECT_TRUE(rewards->OpenChest(12345).empty());
}

// A pick merges into the entry of its id whatever that entry's type: here the one book shares its
// id with a LEGEND hero that the same chest draws.
class ChestSharedIdTest : public ChestTest {
 protected:
  void ExtendSpec(base::Json& s) override {
    // Must run first: it assigns the Chest table, which would discard the row appended below.
    ChestTest::ExtendSpec(s);
    // Replaces the whole Book table, so the one book a chest can draw is the one with the hero's
    // id.
    s["Book"] = base::Json::parse(R"([{"id": 10007, "stat_inc": 1, "maxLv": 10}])");
    s["Chest"].push_back(base::Json::parse(R"({"id": 90004, "hero_count": 20, "hero_5": 20, "book": 1})"));
  }
};

TEST_F(ChestSharedIdTest, PicksMergeByIdAlone) {
  std::vector<RewardData> list = rewards->OpenChest(90004);
  int total = 0;
  // Points into the list, so the list must stay unchanged until the last check.
  const RewardData* shared = nullptr;
  for (const RewardData& r : list) {
    // The book entry has vanished into a HERO entry, which keeps its own type. Heroes are drawn
    // before books, so the entry already exists when the book is picked.
    EXPECT_EQ(r.type, eRewardType::HERO);
    total += r.count.ToInt32();
    if (r.rewardID == 10007) shared = &r;
  }
  EXPECT_EQ(list.size(), 2u);  // heroes 10007 and 10008, the book inside the first
  // Twenty heroes and one book: the merge adds the book to the count and loses nothing.
  EXPECT_EQ(total, 21);
  ASSERT_NE(shared, nullptr);
  EXPECT_GT(shared->count.ToInt32(), 1);
}

TEST_F(ChestTest, EquipmentGradesFollowTheFixedWeights) {
  std::vector<RewardData> list = rewards->GetPickGradeEquip(eEquipType::WEAPON, 1, 4000);
  std::map<int, int> grades;
  for (const RewardData& r : list) grades[spec.GetEquipMetaData(r.rewardID)->grade] += r.count.ToInt32();
  EXPECT_EQ(grades[1] + grades[2] + grades[3] + grades[4], 4000);
  // The weights are 50, 30, 15 and 5 percent, so 4000 draws should give about 2000, 1200, 600 and
  // 200. Each tolerance is more than four standard deviations wide; for grade 1 the deviation is
  // about 32 and the tolerance 150.
  EXPECT_NEAR(grades[1], 2000, 150);
  EXPECT_NEAR(grades[2], 1200, 130);
  EXPECT_NEAR(grades[3], 600, 100);
  EXPECT_NEAR(grades[4], 200, 60);
  EXPECT_EQ(list.size(), 4u) << "one entry per item";
  EXPECT_TRUE(rewards->GetPickGradeEquip(eEquipType::WEAPON, 1, 0).empty());
  EXPECT_TRUE(rewards->GetPickGradeEquip(eEquipType::RING, 5, 3).empty()) << "no such rows: nothing";
}

TEST_F(ChestTest, GradeHeroesOfTheMileageShop) {
  // The list starts with a count of 0 for each of its four grades. The caller fills in the counts
  // and passes the list to GetGradeHero, which draws that many heroes per grade.
  std::vector<GradeRewardData> grades = rewards->GetInitGradeList();
  ASSERT_EQ(grades.size(), 4u);
  EXPECT_EQ(grades[3].grade, eHeroGrade::LEGEND);
  for (const GradeRewardData& g : grades) EXPECT_EQ(g.count, 0);
  grades[3].count = 3;
  EXPECT_EQ(HeroGrades(rewards->GetGradeHero(grades)), (std::map<int, int>{{5, 3}}));
  EXPECT_TRUE(rewards->GetGradeHero({}).empty());
  EXPECT_TRUE(rewards->GetPickgradeHeroes(eHeroGrade::MYTH, 2).empty()) << "no candidate: nothing";
}

TEST_F(ChestTest, PackagesGuideChestsAndSetOffers) {
  std::vector<RewardData> package = rewards->GetRewardPackage(*spec.GetPackageMetaData(1));
  // The entries follow a fixed order of jewel, stone, equipment and hero, and the indexes below
  // rely on it. The size is asserted first because they would otherwise read past the end.
  ASSERT_EQ(package.size(), 4u);
  EXPECT_EQ(package[0].type, eRewardType::JEWEL);
  EXPECT_EQ(package[0].count.ToString(), "10");
  EXPECT_EQ(package[1].type, eRewardType::STONE);
  EXPECT_EQ(package[2].type, eRewardType::EQUIP);
  EXPECT_EQ(package[2].rewardID, 2111);
  EXPECT_EQ(package[3].type, eRewardType::HERO);
  EXPECT_EQ(package[3].count.ToString(), "2");
  EXPECT_EQ(spec.GetHeroMetaData(package[3].rewardID)->grade, eHeroGrade::LEGEND);
  EXPECT_TRUE(rewards->GetRewardPackage(*spec.GetPackageMetaData(2)).empty());

  std::vector<RewardData> guide = rewards->OpenGuideChest(1);
  ASSERT_EQ(guide.size(), 3u);
  EXPECT_EQ(guide[0].rewardID, 10002);
  EXPECT_EQ(guide[0].count.ToString(), "2");
  EXPECT_EQ(guide[1].rewardID, 2111);
  EXPECT_EQ(guide[2].rewardID, 2171);

  std::vector<RewardData> set = rewards->GetSetEquipment(1);  // rarity 1, grade 1
  // Unlike a draw, a set offer returns every row that matches, so both weapons of the same slot,
  // rarity and grade are listed in table order.
  ASSERT_EQ(set.size(), 2u);
  EXPECT_EQ(set[0].rewardID, 2111);
  EXPECT_EQ(set[1].rewardID, 2115);
  EXPECT_TRUE(rewards->GetSetEquipment(99).empty());
}

TEST_F(ChestTest, MailRewardOpensTheRewardPopupAndGrants) {
  const int64_t coin = DataManager::Coin();
  rewards->GetMailReward(RewardData(eRewardType::COIN, 0, 300));  // no popup manager: still granted
  EXPECT_EQ(DataManager::Coin(), coin + 300);

  RecordingPopups* popups = host.GetEngine().CreateNode("Popups")->AddComponent<RecordingPopups>();
  rewards->GetMailReward(RewardData(eRewardType::JEWEL, 0, 7));
  EXPECT_EQ(popups->shown, std::vector<ePopupType>{ePopupType::Reward});
  EXPECT_EQ(DataManager::Jewel(), 7);
  // The grant changes balances in memory without saving, so the caller has to save afterwards.
  EXPECT_TRUE(saves.empty()) << "the mailbox saves";
}

TEST_F(ChestTest, MailRewardBelowOneIsRefused) {
  RecordingPopups* popups = host.GetEngine().CreateNode("Popups")->AddComponent<RecordingPopups>();
  const int64_t coin = DataManager::Coin();
  // Both a negative count and zero are tried. A negative one must not turn the grant into a
  // deduction.
  for (int64_t count : {int64_t{-500}, int64_t{0}}) {
    // Created anew in each pass, so the message of the first count cannot satisfy the check for
    // the second.
    base::LogCapture log;
    rewards->GetMailReward(RewardData(eRewardType::COIN, 0, count));
    EXPECT_TRUE(log.Contains("refused: count", base::LogLevel::Error)) << count;
  }
  EXPECT_EQ(DataManager::Coin(), coin);
  EXPECT_TRUE(popups->shown.empty());
}

}  // namespace
