// Earning and spending: every operation with its guard, the lifetime counters, and the grants of
// items, books and reward lists.
#include <climits>

#include "tests/data/DataTestSupport.h"

namespace {

// Each test starts from a newly created account, so balances such as the 1000 coins are known in
// advance.
class DataManagerCurrencyTest : public DataManagerTestBase {
 protected:
  // The base set-up comes first because loading needs the manager. ASSERT_TRUE stops the set-up if
  // the load fails, before a test touches missing account data.
  void SetUp() override {
    DataManagerTestBase::SetUp();
    ASSERT_TRUE(Load(R"({"UserData":null})"));  // coin 1000, the rest 0
  }
};

// One currency: its balance, its earn and spend operations and the counters they move.
struct Currency {
  // Names the currency in the failure trace, since all of them run through the same loop.
  const char* name;
  // Function objects hide the differences between currencies: some balances come from a static
  // accessor, others from a field of the account, and some are 32 bits wide.
  std::function<int64_t()> balance;
  std::function<void(int64_t)> add;
  // Returns false when the balance is too small and then changes neither the balance nor a
  // counter.
  std::function<bool(int64_t)> use;
  std::function<int64_t()> gained;  // lifetime counter of earnings, or none
  std::function<int64_t()> spent;   // lifetime counter of spending, or none
};

TEST_F(DataManagerCurrencyTest, EarnAndSpendWithTheirGuards) {
  DataManager& m = *manager;
  UserData& u = *DataManager::User();
  // The lambdas hold the manager and the account by reference, so they are usable within this test
  // alone. A null counter means that the loop has no lifetime counter to check for that currency.
  const std::vector<Currency> currencies = {
      {"coin", DataManager::Coin, [&](int64_t a) { m.AddCoin(a); }, [&](int64_t a) { return m.UseCoin(a); }, nullptr, nullptr},
      {"jewel", DataManager::Jewel, [&](int64_t a) { m.AddJewel(a); }, [&](int64_t a) { return m.UseJewel(a); },
       [&] { return u.accGetJewel; }, [&] { return u.accUseJewel; }},
      {"stone", DataManager::Stone, [&](int64_t a) { m.AddStone(a); }, [&](int64_t a) { return m.UseStone(a); }, nullptr, nullptr},
      {"ore", DataManager::Ore, [&](int64_t a) { m.AddOre(a); }, [&](int64_t a) { return m.UseOre(a); }, nullptr, nullptr},
      {"scroll", DataManager::Scroll, [&](int64_t a) { m.AddScroll(a); }, [&](int64_t a) { return m.UseScroll(a); }, nullptr, nullptr},
      {"medal", [&] { return u.medal; }, [&](int64_t a) { m.AddMedal(a); }, [&](int64_t a) { return m.UseMedal(a); },
       [&] { return u.accGetMedal; }, [&] { return u.accUseMedal; }},
      {"mileage", [&] { return u.mileage; }, [&](int64_t a) { m.AddMileage(a); }, [&](int64_t a) { return m.UseMileage(a); },
       [&] { return u.accGetMileage; }, [&] { return u.accUseMileage; }},
      {"torch", [&] { return int64_t{u.torch}; }, [&](int64_t a) { m.AddTorch(static_cast<int32_t>(a)); },
       [&](int64_t a) { return m.UseTorch(static_cast<int32_t>(a)); }, [&] { return u.accGetTorch; },
       [&] { return u.accUseTorch; }},
      {"mastery", [&] { return int64_t{u.mastery}; }, [&](int64_t a) { m.AddMastery(static_cast<int32_t>(a)); },
       [&](int64_t a) { return m.UseMastery(static_cast<int32_t>(a)); }, nullptr, nullptr},
  };
  for (const Currency& c : currencies) {
    SCOPED_TRACE(c.name);
    // Starting values are read and not assumed, because they differ between currencies. For coins
    // the balance goes from 1000 to 1250, then 1150, stays there after the refused 1151, and ends
    // at 0.
    const int64_t start = c.balance();
    const int64_t gained = c.gained ? c.gained() : 0;
    const int64_t spent = c.spent ? c.spent() : 0;
    c.add(250);
    EXPECT_EQ(c.balance(), start + 250);
    if (c.gained) { EXPECT_EQ(c.gained(), gained + 250); }
    EXPECT_TRUE(c.use(100));
    EXPECT_EQ(c.balance(), start + 150);
    if (c.spent) { EXPECT_EQ(c.spent(), spent + 100); }
    EXPECT_FALSE(c.use(start + 151)) << "one more than the balance";
    EXPECT_EQ(c.balance(), start + 150);
    // A refused spend must not move the lifetime counter either, which is why the counter is
    // compared again after the failed call.
    if (c.spent) { EXPECT_EQ(c.spent(), spent + 100); }
    EXPECT_TRUE(c.use(start + 150)) << "exactly the balance";
    EXPECT_EQ(c.balance(), 0);
    // Spending everything leaves the counter of earnings alone: it counts what came in and does
    // not follow the balance.
    if (c.gained) { EXPECT_EQ(c.gained(), gained + 250); }
  }
  // Medals of the season move only through their own operation.
  m.AddMedal(5);
  EXPECT_EQ(u.accSeasonGetMedal, 0);
  m.AddSeasonAccMedal(7);
  EXPECT_EQ(u.accSeasonGetMedal, 7);
  EXPECT_EQ(u.medal, 5);
  // 250 from the loop plus the 5 just added. The 7 season medals appear neither here nor in the
  // balance, so a caller that wants both must make both calls.
  EXPECT_EQ(u.accGetMedal, 255);

  // Adds saturate instead of wrapping to a negative balance.
  m.AddCoin(LLONG_MAX);
  // The balance is already at its maximum, so any plain addition would overflow, which is
  // undefined for signed integers in C++.
  m.AddCoin(LLONG_MAX);
  EXPECT_EQ(DataManager::Coin(), LLONG_MAX);
  m.AddTorch(INT_MAX);
  m.AddTorch(INT_MAX);
  EXPECT_EQ(u.torch, INT_MAX);

  // A value this small checks that experience is stored as an exact decimal. It goes to the
  // current and the total experience alike, and both started at zero.
  m.AddExp(base::Decimal::Parse("0.0000000000000000000000000001").value());
  EXPECT_EQ(u.exp.ToString(), "0.0000000000000000000000000001");
  EXPECT_EQ(u.accExp, u.exp);
}

TEST_F(DataManagerCurrencyTest, ItemAndBookGrants) {
  DataManager& m = *manager;
  // A reference to the element in the list, so the checks below see what AddEquip changes in
  // place.
  EquipData& weapon = (*DataManager::EquipList())[0];
  ASSERT_EQ(weapon.lv, -1);
  m.AddEquip(weapon.id, 3);
  EXPECT_EQ(weapon.lv, 0);
  // Level -1 means not owned. This first grant unlocks the item at level 0 and leaves the spare
  // count at 0, although 3 were passed; the same call on the owned item then adds all 3.
  EXPECT_EQ(weapon.count, 0);
  m.AddEquip(weapon.id, 3);
  EXPECT_EQ(weapon.count, 3);
  m.AddEquip(424242, 1);  // no such item: nothing happens

  EXPECT_FALSE(m.UseBook(50001));
  m.AddBook(50001);
  EXPECT_EQ((*DataManager::Book())[0].count, 1);
  EXPECT_TRUE(m.UseBook(50001));
  EXPECT_FALSE(m.UseBook(50001));
  // An unknown book id is refused in the same way as a book with no copies left.
  EXPECT_FALSE(m.UseBook(1));
}

TEST_F(DataManagerCurrencyTest, RewardListGrant) {
  DataManager& m = *manager;
  // The list is also an output: SaveRewards rewrites the count of a hero entry to the number of
  // copies that became experience.
  std::vector<RewardData> rewards = {
      RewardData(eRewardType::HERO, 10002, 3),   // not owned: unlocked, 2 become experience
      RewardData(eRewardType::HERO, 10001, 3),   // owned: all 3 become experience
      RewardData(eRewardType::EQUIP, 1101, 4),   // not owned: unlocked, 3 spare copies
      RewardData(eRewardType::COIN, 0, 5),
      RewardData(eRewardType::TORCH, 0, 9),      // not granted by this path
      RewardData(eRewardType::MEDAL, 0, 9),
  };
  RewardData jewels(eRewardType::JEWEL, 0, 0);
  // A fractional count checks the rounding. Jewels and experience are cut to whole numbers, so
  // 12.7 gives 12 and 2.9 gives 2, where rounding to nearest would give 13 and 3.
  jewels.count = base::Decimal::Parse("12.7").value();
  rewards.push_back(jewels);
  RewardData exp(eRewardType::EXP, 0, 0);
  exp.count = base::Decimal::Parse("2.9").value();
  rewards.push_back(exp);

  EXPECT_TRUE(m.SaveRewards(rewards));
  const HeroData* unlocked = m.GetHeroData(10002);
  EXPECT_EQ(unlocked->star, 2);  // the hero's initial star
  EXPECT_EQ(unlocked->level, 1);
  EXPECT_TRUE(unlocked->isNew);
  EXPECT_EQ(unlocked->exp, 2);
  // One of the three copies was used up by the unlock, so the entry now says 2. The owned hero
  // below keeps its 3.
  EXPECT_EQ(rewards[0].count, base::Decimal(2));
  EXPECT_EQ(m.GetHeroData(10001)->exp, 3);
  EXPECT_EQ(rewards[1].count, base::Decimal(3));
  EXPECT_EQ((*DataManager::EquipList())[0].lv, 0);
  // This path uses one of the four copies for the unlock and keeps three, unlike the direct
  // AddEquip call, which leaves no spare copies when it unlocks.
  EXPECT_EQ((*DataManager::EquipList())[0].count, 3);
  EXPECT_EQ(DataManager::Coin(), 1005);
  EXPECT_EQ(DataManager::Jewel(), 12);
  EXPECT_EQ(DataManager::User()->accGetJewel, 12);
  // The 3 torches are the account's starting amount, so the 9 in the list were skipped. The medals
  // were skipped as well, and neither makes the call fail.
  EXPECT_EQ(DataManager::User()->torch, 3);
  EXPECT_EQ(DataManager::User()->medal, 0);
  EXPECT_EQ(DataManager::User()->exp, base::Decimal(2));
}

}  // namespace
