// Granting reward lists: what each reward type changes, the unlock of heroes and items with the
// in-place decrement, the progress reports that come with heroes, weapons and rings, and that a
// grant never saves.
#include "data/spec/GuideMissionMetaData.h"
#include "tests/data/GameRulesTestSupport.h"

namespace {

class RewardManagerTest : public GameRulesTestBase {};

// Takes the count as text so that fractions and values beyond 32 bits reach the grant exactly. The
// parse result is dereferenced without a test, so the text must be a valid number.
RewardData Reward(eRewardType type, int32_t id, const char* count) {
  RewardData r(type, id, 0);
  r.count = *base::Decimal::Parse(count);
  return r;
}

// Everything a grant can change, as text, for before/after comparisons.
std::string State() {
  UserData u = *DataManager::User();
  return std::to_string(DataManager::Coin()) + " " + std::to_string(DataManager::Jewel()) + " " +
         std::to_string(DataManager::Stone()) + " " + std::to_string(DataManager::Ore()) + " " +
         std::to_string(DataManager::Scroll()) + " " + base::ToJsonText(u) + " " +
         base::ToJsonText(*DataManager::HeroList()) + " " + base::ToJsonText(*DataManager::EquipList()) + " " +
         base::ToJsonText(*DataManager::Book());
}

TEST_F(RewardManagerTest, EachBalanceTypeGrantsItsCurrencyDroppingTheFraction) {
  struct Case {
    eRewardType type;
    const char* count;
    std::function<int64_t()> balance;
    int64_t gain;
  };
  // A reference and not a copy, because the lambdas below must see what each grant writes to the
  // live record.
  UserData& u = *DataManager::User();
  const std::vector<Case> cases = {
      {eRewardType::JEWEL, "5.9", DataManager::Jewel, 5},
      {eRewardType::COIN, "1234.5", DataManager::Coin, 1234},
      {eRewardType::STONE, "7", DataManager::Stone, 7},
      {eRewardType::ORE, "3000000000", DataManager::Ore, 3000000000},  // beyond 32 bits
      {eRewardType::SCROLL, "2.99", DataManager::Scroll, 2},
      {eRewardType::MEDAL, "40", [&] { return u.medal; }, 40},
      {eRewardType::TORCH, "3.5", [&] { return int64_t{u.torch}; }, 3},
      {eRewardType::EXP, "12.7", [&] { return u.exp.ToInt64(); }, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Only the difference is checked, so the starting balances of the account do not matter. 5.9
    // jewels, for example, must add exactly 5.
    const int64_t before = c.balance();
    std::vector<RewardData> list{Reward(c.type, 0, c.count)};
    rewards->SaveRewards(list);
    EXPECT_EQ(c.balance(), before + c.gain);
  }
  EXPECT_EQ(u.exp.ToString(), "12") << "the fraction of experience is lost, not kept";
  // The running totals receive the same whole amounts as the balances: 5, 40 and 3.
  EXPECT_EQ(u.accGetJewel, 5);
  EXPECT_EQ(u.accGetMedal, 40);
  EXPECT_EQ(u.accGetTorch, 3);
  EXPECT_TRUE(saves.empty()) << "granting never saves";
}

TEST_F(RewardManagerTest, TypesWithoutAGrantChangeNothing) {
  const std::string before = State();
  std::vector<RewardData> list;
  for (eRewardType t : {eRewardType::NONE, eRewardType::MANA, eRewardType::AD, eRewardType::CASH,
                        eRewardType::CHEST, eRewardType::RUNE, eRewardType::HERO_LEGEND,
                        eRewardType::ATTAINMENT}) {
    // Id 10002 is a real hero, so a type wrongly handled as a hero grant would show up in the
    // comparison.
    list.push_back(Reward(t, 10002, "5"));
  }
  rewards->SaveRewards(list);
  EXPECT_EQ(State(), before);
  for (const RewardData& r : list) EXPECT_EQ(r.count.ToString(), "5");
}

TEST_F(RewardManagerTest, HeroUnlocksAtItsStarAndReportsTheCountBeforeTheDecrement) {
  DataManager::User()->accHeroSummon = (int64_t{1} << 32) + 7;  // passed as its low 32 bits
  Mission() = GuideMissionData(10005);                              // GET_HERO, target 50
  HeroData& hero = *manager->GetHeroData(10002);
  ASSERT_EQ(hero.star, 0);

  std::vector<RewardData> list{Reward(eRewardType::HERO, 10002, "3")};
  rewards->SaveRewards(list);
  EXPECT_EQ(hero.star, 2) << "the row's init_lv";
  EXPECT_EQ(hero.level, 1);
  // Of the 3 copies one is spent on the unlock and the other 2 become experience.
  EXPECT_EQ(hero.exp, 2);
  EXPECT_EQ(list[0].count.ToString(), "2") << "the unlock took one copy, in the entry itself";
  EXPECT_EQ(Quest(7).cur, 3) << "GET_HERO quest counts the entry before the decrement";
  EXPECT_EQ(Achievement(4).cur, 3);
  // A reaching mission takes over the summon total, 2^32 + 7 cut to 7, and not the 3 copies of
  // this grant.
  EXPECT_EQ(Mission().c, 7);

  // Owned now: all copies become promotion experience and the entry keeps its count.
  std::vector<RewardData> again{Reward(eRewardType::HERO, 10002, "3")};
  rewards->SaveRewards(again);
  EXPECT_EQ(hero.star, 2);
  // No copy is spent on an unlock this time: 2 + 3 = 5. The quest likewise moves from 3 to 6.
  EXPECT_EQ(hero.exp, 5);
  EXPECT_EQ(again[0].count.ToString(), "3");
  EXPECT_EQ(Quest(7).cur, 6);

  // A single copy of a new hero leaves the entry at 0.
  std::vector<RewardData> single{Reward(eRewardType::HERO, 10003, "1")};
  rewards->SaveRewards(single);
  EXPECT_EQ(manager->GetHeroData(10003)->star, 3);
  EXPECT_EQ(manager->GetHeroData(10003)->exp, 0);
  EXPECT_TRUE(single[0].count.IsZero());
  EXPECT_TRUE(saves.empty());
}

TEST_F(RewardManagerTest, EquipmentUnlocksAndOnlyWeaponsAndRingsReport) {
  struct Case {
    int32_t id;
    GuideMissionType mission;  // the reaching mission that should follow its summon counter
    // A pointer to member lets one loop set a different summon counter of the same user record for
    // each case.
    int64_t UserData::*counter;
    bool reports;
  };
  const std::vector<Case> cases = {
      {1101, GuideMissionType::GET_WEAPON, &UserData::accWeaponSummon, true},
      {1201, GuideMissionType::GET_RING, &UserData::accRingSummon, true},
      {1301, GuideMissionType::GET_WEAPON, &UserData::accGloveSummon, false},
  };
  // A reaching mission of the type each case should move (a glove should move none).
  UserData& u = *DataManager::User();
  GuideMissionMetaData row;
  row.id = 10005;
  // Well above the 9 that the counters are set to, so the mission stays unfinished throughout.
  row.value = 50;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    u.*c.counter = 9;
    row.type = c.mission;
    Mission() = GuideMissionData(&row);
    // Starts at a value other than the counter's 9, so that a mission that moved can be told from
    // one that did not.
    Mission().c = 1;
    EquipData& equip = Equip(c.id);
    // Level -1 marks an item that is still locked; the unlock below raises it to 0.
    ASSERT_EQ(equip.lv, -1);
    const int64_t countBefore = equip.count;

    std::vector<RewardData> list{Reward(eRewardType::EQUIP, c.id, "4")};
    rewards->SaveRewards(list);
    EXPECT_EQ(equip.lv, 0);
    // 4 copies less the one spent on the unlock add 3. The second grant adds both of its copies,
    // for 5 in all, and leaves its entry untouched.
    EXPECT_EQ(equip.count, countBefore + 3);
    EXPECT_EQ(list[0].count.ToString(), "3");
    EXPECT_EQ(Mission().c, c.reports ? 9 : 1);

    std::vector<RewardData> again{Reward(eRewardType::EQUIP, c.id, "2")};
    rewards->SaveRewards(again);
    EXPECT_EQ(equip.count, countBefore + 5);
    EXPECT_EQ(again[0].count.ToString(), "2");
    // The glove case uses the same mission type as the weapon case, so the weapon total must not
    // carry over into it.
    u.*c.counter = 0;
  }
  // Puts back a mission made from an id before the local row goes out of scope.
  Mission() = GuideMissionData(10001);
}

TEST_F(RewardManagerTest, BooksGrowByTheCountAndUnknownIdsAreSkipped) {
  // The coin entry stands last on purpose: it is reached only if the unknown hero, item and book
  // before it do not end the loop.
  std::vector<RewardData> list{
      Reward(eRewardType::HERO, 99999, "1"), Reward(eRewardType::EQUIP, 99999, "1"),
      Reward(eRewardType::BOOK, 99999, "1"), Reward(eRewardType::BOOK, 50001, "3"),
      Reward(eRewardType::COIN, 0, "10")};
  const int64_t coin = DataManager::Coin();
  rewards->SaveRewards(list);
  EXPECT_EQ(DataManager::Book()->front().count, 3);
  EXPECT_EQ(DataManager::Coin(), coin + 10) << "entries after a skipped one are still granted";
  EXPECT_EQ(Quest(7).cur, 0) << "an unknown hero reports nothing";
}

}  // namespace
