// The idle economy: stage prices with their random multiplier, the earning rates and boosts
// applied to a payout, and the offline reward taken from the time the player was away.
#include <algorithm>
#include <charconv>
#include <climits>
#include <functional>
#include <string>

#include "base/Random.h"
#include "data/Preference.h"
#include "tests/data/EconomyTestSupport.h"

namespace {

// Follows an amount from the stage price through rates and boosts to the payout, and separately
// from a stored leaving time to the offline reward. The fixture first removes the bonuses and
// opens the offline reward, so each case adds only what it is about. Random multipliers are made
// repeatable by seeding the gameplay generator before the prices are drawn. The offline tests need
// a fixed order: store the leaving time, seed where amounts matter, ask whether a reward is due,
// read the amounts, then clear them.
base::Decimal Dec(const char* text) { return *base::Decimal::Parse(text); }

class EarningTest : public EconomyTestBase {
 protected:
  void SetUp() override {
    EconomyTestBase::SetUp();
    for (HeroData& hero : *DataManager::HeroList()) hero.star = 0;  // no possession bonus
    // A stage multiple of 1 leaves prices to the random multiplier alone. The offline multiple of
    // 1.5 is the k in the worked amounts further down.
    SetConfigs({{"stageReward_multiple", "1"}, {"offlineReward_multiple", "1.5"}});
    User().isIntroView = false;
    // One past 10015, the guide mission at which the offline reward is still closed.
    User().guideMission->id = 10016;
  }

  // Returns a reference so that callers can change the hero in place. An unknown id fails the test
  // without stopping it, and the static hero gives the caller something valid to write to.
  HeroData& Hero(int32_t id) {
    for (HeroData& hero : *DataManager::HeroList()) {
      if (hero.id == id) return hero;
    }
    ADD_FAILURE() << "no hero " << id;
    static HeroData none;
    return none;
  }

  // The player left `seconds` ago, as the pause handling records it.
  void LeftAgo(double seconds) {
    char text[64];
    // to_chars writes a double so that it reads back exactly and ignores the locale. It adds no
    // terminating null, so the length comes from the result pointer. Negative seconds give a time
    // in the future.
    const auto result = std::to_chars(text, text + sizeof text, Now() - seconds);
    Preference::SavePreference(Pref::OFFLINE_REWARD_TIME, std::string_view(text, result.ptr - text));
  }
};

TEST_F(EarningTest, StagePricesDrawAMultiplierBetweenPointEightAndOnePointTwo) {
  // Stage 1: 5 enemies x 3 waves, each worth 100 gold, 10 ore and 20 experience.
  base::Random::Gameplay().Seed(7);
  int32_t lowest = INT32_MAX;
  int32_t highest = INT32_MIN;
  for (int i = 0; i < 200; ++i) {
    const int32_t coin = manager->GetStageCoinReward();
    // 5 x 3 x 100 = 1500 gold, so the bounds are 1500 x 0.8 = 1200 and 1500 x 1.2 = 1800. Ore
    // (150) and experience (300) follow in the same way.
    EXPECT_GE(coin, 1200);
    EXPECT_LE(coin, 1800);
    lowest = std::min(lowest, coin);
    highest = std::max(highest, coin);
    const int32_t ore = manager->GetStageOreReward();
    EXPECT_GE(ore, 120);
    EXPECT_LE(ore, 180);
    const base::Decimal exp = manager->GetStageExpReward();
    EXPECT_GE(exp, base::Decimal(240));
    EXPECT_LE(exp, base::Decimal(360));
  }
  // A single multiplier reused for all 200 prices would make lowest and highest equal, and one of
  // these two checks would fail.
  EXPECT_LT(lowest, 1250) << "a fresh multiplier for every price";
  EXPECT_GT(highest, 1750);

  User().stage = 2;  // twice the gold
  // Stage 2 has a base of 3000, and its smallest multiplier gives 3000 x 0.8 = 2400.
  EXPECT_GE(manager->GetStageCoinReward(), 2400);

  User().stage = 99;  // no stage row
  EXPECT_EQ(manager->GetStageCoinReward(), 0);
  EXPECT_EQ(manager->GetStageExpReward(), base::Decimal());

  User().stage = 1;
  SetConfigs({});  // no multiple configured
  EXPECT_EQ(manager->GetStageCoinReward(), 0);
  EXPECT_EQ(manager->GetStageOreReward(), 0);
  EXPECT_EQ(manager->GetStageExpReward(), base::Decimal());
}

TEST_F(EarningTest, RatesBoostsAndTheSuperBoostAppliedToPayouts) {
  const struct {
    const char* state;
    std::function<void()> setup;
    // Rates are what is added to the base amount: a rate of 0.5 pays 1.5 times, a rate of 2 pays
    // three times.
    float coinRate, expRate, oreRate;
    int64_t coinIn, coinOut;
    const char* expIn;
    const char* expOut;
    int64_t oreIn, oreOut;
  } cases[] = {
      {"no bonus", [] {}, 0, 0, 0, 1000, 1000, "12.5", "12.5", 7, 7},
      {"a gold hero of 0.5 and an experience set of 0.1",
       [this] {
         Hero(10002).level = 1;
         Hero(10002).star = 1;
         for (SetBonusData& b : *DataManager::SetBonus()) b.activated = b.id == 3;
       },
       0.5f, 0.1f, 0, 1000, 1500, "1000", "1100", 1000, 1000},
      {"the thirty-day boost doubles gold and experience, not ore",
       [this] {
         Hero(10002).level = 1;
         Hero(10002).star = 1;
         for (RuneData& r : *DataManager::Rune()) r.lv = r.id == 60011 ? 1 : 0;  // ore 0.5
         // This boost does not show in the rates. It multiplies afterwards: 1000 x 1.5 x 2 = 3000
         // gold, while ore gets only its rune, 1000 x 1.5 = 1500.
         manager->Add30DaysBoost();
       },
       0.5f, 0, 0.5f, 1000, 3000, "10.25", "20.50", 1000, 1500},
      {"the advertisement boosts triple the base",
       [this] {
         manager->AddBoostGold();
         manager->AddBoostExp();
         manager->AddBoostOre();
       },
       2, 2, 2, 100, 300, "0.5", "1.5", 101, 303},
      {"a fraction of gold is cut off", [this] { Hero(10002).level = 1, Hero(10002).star = 1; },
       0.5f, 0, 0, 3, 4, "1", "1", 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    // The cases share one manager, so hero, set, rune and boost bonuses are all cleared before
    // setup. The new time record drops the boosts an earlier case started.
    for (HeroData& hero : *DataManager::HeroList()) hero.star = 0;
    for (SetBonusData& b : *DataManager::SetBonus()) b.activated = false;
    for (RuneData& r : *DataManager::Rune()) r.lv = 0;
    Time() = manager->CreateTimeData();
    c.setup();

    EXPECT_FLOAT_EQ(DataManager::GetEarnCoinRate(), c.coinRate);
    EXPECT_FLOAT_EQ(DataManager::GetEarnExpRate(), c.expRate);
    EXPECT_FLOAT_EQ(DataManager::GetEarnOreRate(), c.oreRate);
    // Gold is whole: 3 x 1.5 = 4.5 pays 4. Experience keeps its fraction, as 0.5 x 3 = 1.5 shows.
    EXPECT_EQ(DataManager::GetEarnCoin(c.coinIn), c.coinOut);
    EXPECT_EQ(DataManager::GetEarnExp(Dec(c.expIn)), Dec(c.expOut));
    EXPECT_EQ(DataManager::GetEarnOre(c.oreIn), c.oreOut);
    // Stone comes back unchanged in every case, even with the ore rate at 2.
    EXPECT_EQ(DataManager::GetEarnStone(c.oreIn), c.oreIn);
  }
}

TEST_F(EarningTest, SuperBoostWithoutItsShopRowKeepsThePlainAmounts) {
  std::string text = ReadTextFile(DataFixturePath("economy_spec_fixture.json"));
  const std::string row = R"("id": 91002)";
  ASSERT_NE(text.find(row), std::string::npos);
  // Renaming the id removes row 91002 from the spec and leaves the rest of the text as it was. The
  // account is then loaded again on top of the changed spec.
  text.replace(text.find(row), row.size(), R"("id": 91003)");
  ASSERT_TRUE(spec.Load(text));
  ASSERT_TRUE(Load(R"({"UserData":null})"));
  for (HeroData& hero : *DataManager::HeroList()) hero.star = 0;
  manager->Add30DaysBoost();
  // The multiple falls back to 1, not 0, so a payout is left as it is rather than wiped out.
  EXPECT_EQ(DataManager::GetSuperBoostMultiple(), 1);
  EXPECT_EQ(DataManager::GetEarnCoin(1000), 1000);
  EXPECT_EQ(DataManager::GetEarnExp(base::Decimal(40)), base::Decimal(40));
}

TEST_F(EarningTest, OfflineRewardByTimeAway) {
  // Seed 11 draws the multipliers 0.8893097 (coin), 0.8348938 (experience) and 0.8981043 (ore).
  // Stage 1 pays 15 enemies x 100 gold, 10 ore and 20 experience: coin 1500 x 0.8893097 = 1333.96,
  // rounded 1334; ore 150 x 0.8981043 = 134.72, rounded 135; experience 300 x 0.8348938 =
  // 250.46814, not rounded. With k = 1.5 the minutes m give trunc(m x 1.5 x each).
  const struct {
    const char* state;
    double away;    // seconds
    double minutes; // paid for
    int64_t coin;
    const char* exp;
    int64_t ore;
  } cases[] = {
      {"299 s", 299, 0, 0, "0", 0},
      {"300 s", 300, 5, 10005, "1878", 1012},               // 7.5 x 1334; 7.5 x 250.46814 = 1878.51
      {"450 s", 450, 7.5, 15007, "2817", 1518},             // 11.25 x 1334 = 15007.5
      {"exactly ten hours", 36000, 600, 1200600, "225421", 121500},
      {"twelve hours", 12 * 3600, 600, 1200600, "225421", 121500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    LeftAgo(c.away);
    // Seeded again for each case, because the expected amounts rest on the first three draws. An
    // extra or reordered draw would change them.
    base::Random::Gameplay().Seed(11);
    const bool granted = manager->CanOfflineReward();
    // Less than 300 seconds away grants nothing. From ten hours on the paid time stays at 600
    // minutes, so twelve hours pay the same.
    ASSERT_EQ(granted, c.minutes > 0);
    if (!granted) continue;
    EXPECT_DOUBLE_EQ(manager->GetOfflineTime(), c.minutes);
    // While a granted reward is waiting, a new leaving time may not be saved. InitOfflineData
    // clears the amounts and allows it again.
    EXPECT_FALSE(manager->CanOfflineTimeSave());
    EXPECT_EQ(manager->OfflineCoin(), c.coin);
    EXPECT_EQ(manager->OfflineExp().ToString(), c.exp);
    // Ore for 450 s: 7.5 x 1.5 x 135 = 1518.75, cut to 1518.
    EXPECT_EQ(manager->OfflineOre(), c.ore);

    manager->InitOfflineData();
    EXPECT_EQ(manager->OfflineCoin(), 0);
    EXPECT_EQ(manager->OfflineExp(), base::Decimal());
    EXPECT_TRUE(manager->CanOfflineTimeSave());
    EXPECT_EQ(DataManager::GetConvertOfflineTime(), 0);
    EXPECT_FALSE(manager->CanOfflineReward()) << "nothing more until the next pause";
  }
}

TEST_F(EarningTest, NoOfflineRewardBeforeItOpensOrWithoutATime) {
  const struct {
    const char* state;
    std::function<void()> setup;
    bool granted;
  } cases[] = {
      {"after guide mission 10015", [] {}, true},
      {"at guide mission 10015", [this] { User().guideMission->id = 10015; }, false},
      {"still in the intro", [this] { User().isIntroView = true; }, false},
      {"never paused", [] { Preference::Store().DeleteKey("OFFLINE_REWARD_TIME"); }, false},
      {"a malformed time", [] { Preference::SavePreference(Pref::OFFLINE_REWARD_TIME, "12,5"); },
       false},
      {"a time in the future", [this] { LeftAgo(-3600); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    User().guideMission->id = 10016;
    User().isIntroView = false;
    LeftAgo(3600);
    // Runs last, because some setups delete or overwrite the leaving time just stored, and others
    // close the conditions just opened.
    c.setup();
    EXPECT_EQ(manager->CanOfflineReward(), c.granted);
  }
  // No configured multiple: the reward opens but pays nothing.
  SetConfigs({});
  // The last case left a time in the future, so a valid one is stored again.
  LeftAgo(3600);
  // The grant depends on the time away and the player's progress, not on the amounts, so it is
  // true even when every amount is zero.
  ASSERT_TRUE(manager->CanOfflineReward());
  EXPECT_EQ(manager->OfflineCoin(), 0);
  EXPECT_EQ(manager->OfflineExp(), base::Decimal());
  EXPECT_EQ(manager->OfflineOre(), 0);
}

}  // namespace
