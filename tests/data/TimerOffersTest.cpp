// Rationed offers: the shop's chests and free goods, the boosts, the timed periods and the dungeon
// entries, each with its guard, its cool-down on the stepped server clock and its daily reset.
#include <functional>
#include <tuple>

#include "data/records/MileageShopData.h"
#include "data/records/TimeEventData.h"
#include "engine/Node.h"
#include "screen/hud/BoostItemStateUI.h"
#include "tests/data/EconomyTestSupport.h"

namespace {

// Adds nothing to the economy fixture, whose manager, player data and stepped clock the tests use.
// Time moves only through Step, so end times can be checked to the second.
class TimerOffersTest : public EconomyTestBase {};

// One row of the offer table, so that a single test body can run every offer. The queries are
// static and fit plain function pointers; add and dailyReset need the manager and so are function
// objects.
struct RationedOffer {
  const char* name;
  std::function<void()> add;
  bool (*canGet)();
  bool (*isWait)();
  // Member pointers name the fields of the offer, which the test reads as t.*counter and
  // t.*endTime.
  int32_t TimeData::*counter;
  // A moment on the server clock, not a length of time; 0 means that no cool-down is running.
  double TimeData::*endTime;
  std::function<void()> dailyReset;
  int32_t perDay;
  double coolDown;
};

// Two answers work together: canGet looks at the day's count and isWait at the cool-down. An offer
// can be within its count and still waiting, so neither answer is enough alone.
TEST_F(TimerOffersTest, ChestsAndFreeGoodsWaitBetweenUsesAndStopAfterTheDaysLast) {
  const double chest = DataManager::SHOP_ADS_REMAIN_TIME;
  const double goods = DataManager::SHOP_FREE_GOODS_REMAIN_TIME;
  // The seven chests share one daily reset and the two free goods another, so a reset called for
  // one row also clears the counts of its group.
  const std::vector<RationedOffer> offers = {
      {"hero", [this] { manager->AddShopHeroTime(); }, DataManager::CanGetHeroAds, DataManager::IsWaitHeroAds,
       &TimeData::showHeroAdsCount, &TimeData::timeHeroAds, [this] { manager->InitChestAdsCount(); }, 5, chest},
      {"weapon", [this] { manager->AddShopWeaponTime(); }, DataManager::CanGetWeaponAds, DataManager::IsWaitWeaponAds,
       &TimeData::showWeaponAdsCount, &TimeData::timeWeaponAds, [this] { manager->InitChestAdsCount(); }, 5, chest},
      {"ring", [this] { manager->AddShopRingTime(); }, DataManager::CanGetRingAds, DataManager::IsWaitRingAds,
       &TimeData::showRingAdsCount, &TimeData::timeRingAds, [this] { manager->InitChestAdsCount(); }, 5, chest},
      {"glove", [this] { manager->AddShopGloveTime(); }, DataManager::CanGetGloveAds, DataManager::IsWaitGloveAds,
       &TimeData::showGloveAdsCount, &TimeData::timeGloveAds, [this] { manager->InitChestAdsCount(); }, 5, chest},
      {"shoe", [this] { manager->AddShopShoeTime(); }, DataManager::CanGetShoeAds, DataManager::IsWaitShoeAds,
       &TimeData::showShoeAdsCount, &TimeData::timeShoeAds, [this] { manager->InitChestAdsCount(); }, 5, chest},
      {"belt", [this] { manager->AddShopBeltTime(); }, DataManager::CanGetBeltAds, DataManager::IsWaitBeltAds,
       &TimeData::showBeltAdsCount, &TimeData::timeBeltAds, [this] { manager->InitChestAdsCount(); }, 5, chest},
      {"book", [this] { manager->AddShopBookTime(); }, DataManager::CanGetBookAds, DataManager::IsWaitBookAds,
       &TimeData::showBookAdsCount, &TimeData::timeBookAds, [this] { manager->InitChestAdsCount(); }, 5, chest},
      {"jewel", [this] { manager->AddFreeJewelTime(); }, DataManager::CanGetFreeJewel, DataManager::IsWaitFreeJewel,
       &TimeData::showFreeJewelCount, &TimeData::timeFreeJewel, [this] { manager->InitFreeShopAdsCount(); }, 5, goods},
      {"stone", [this] { manager->AddFreeStoneTime(); }, DataManager::CanGetFreeStone, DataManager::IsWaitFreeStone,
       &TimeData::showFreeStoneCount, &TimeData::timeFreeStone, [this] { manager->InitFreeShopAdsCount(); }, 5, goods},
  };
  for (const RationedOffer& o : offers) {
    SCOPED_TRACE(o.name);
    TimeData& t = Time();
    EXPECT_TRUE(o.canGet());
    EXPECT_FALSE(o.isWait());
    // Runs the uses before the day's last one, four for a limit of 5. Each round waits out the
    // full cool-down, so the next use starts free.
    for (int32_t use = 1; use < o.perDay; ++use) {
      o.add();
      EXPECT_EQ(t.*o.counter, use);
      EXPECT_DOUBLE_EQ(t.*o.endTime, Now() + o.coolDown);
      EXPECT_TRUE(o.isWait());
      Step(o.coolDown - 1);
      EXPECT_TRUE(o.isWait()) << "one second of the cool-down left";
      // The wait is over at the end time itself, not a moment later.
      Step(1);
      EXPECT_FALSE(o.isWait());
      EXPECT_TRUE(o.canGet());
    }
    o.add();  // the day's last one: no cool-down, but nothing more today
    EXPECT_EQ(t.*o.endTime, 0);
    EXPECT_FALSE(o.isWait());
    EXPECT_FALSE(o.canGet());

    // The next day opens the offer again; a cool-down running across midnight is kept.
    t.*o.endTime = Now() + 60;
    // The reset clears the count and leaves the end time alone, so the offer is available again
    // but still waits for the 60 s.
    o.dailyReset();
    EXPECT_EQ(t.*o.counter, 0);
    EXPECT_TRUE(o.canGet());
    EXPECT_TRUE(o.isWait());
    t.*o.endTime = 0;
  }
}

// One row of the boost table. Unlike an offer's end time, remaining is an amount of play time that
// is used up as the game runs.
struct BoostKind {
  const char* name;
  std::function<void()> add;
  bool (*isBoost)();
  bool (*canGet)();
  bool (*isFirst)();
  int32_t TimeData::*counter;
  double TimeData::*remaining;
  // Lives in the player's data, apart from the day's counter in TimeData that limits the boosts.
  int64_t UserData::*lifetime;
};

TEST_F(TimerOffersTest, AdvertisementBoostsStackPlayTimeThreeTimesADay) {
  const std::vector<BoostKind> kinds = {
      {"gold", [this] { manager->AddBoostGold(); }, DataManager::IsBoostGold, DataManager::CanGetBoostGoldAds,
       DataManager::IsFirstBoostGold, &TimeData::showBoostGoldCount, &TimeData::timeBoostGold,
       &UserData::accBoostCoinCount},
      {"exp", [this] { manager->AddBoostExp(); }, DataManager::IsBoostExp, DataManager::CanGetBoostExpAds,
       DataManager::IsFirstBoostExp, &TimeData::showBoostExpCount, &TimeData::timeBoostExp,
       &UserData::accBoostExpCount},
      {"ore", [this] { manager->AddBoostOre(); }, DataManager::IsBoostOre, DataManager::CanGetBoostOreAds,
       DataManager::IsFirstBoostOre, &TimeData::showBoostOreCount, &TimeData::timeBoostOre,
       &UserData::accBoostOreCount},
  };
  for (const BoostKind& k : kinds) {
    SCOPED_TRACE(k.name);
    TimeData& t = Time();
    UserData& u = User();
    EXPECT_TRUE(k.isFirst());
    EXPECT_FALSE(k.isBoost());

    // A negative rest counts as 0, so the new boost gets its full 3600 s and not 3598.
    t.*k.remaining = -2;  // the frame that ended the last boost overshot
    k.add();
    EXPECT_DOUBLE_EQ(t.*k.remaining, 3600);
    EXPECT_TRUE(k.isBoost());
    EXPECT_FALSE(k.isFirst());

    // A boost taken while one is running is added to the rest: 1800 + 3600 = 5400, and another
    // makes 9000.
    t.*k.remaining = 1800;
    k.add();
    EXPECT_DOUBLE_EQ(t.*k.remaining, 5400);
    k.add();
    EXPECT_DOUBLE_EQ(t.*k.remaining, 9000);
    EXPECT_FALSE(k.canGet());

    // The add method enforces the limit itself: time, counter and lifetime count all stay as they
    // were, even if the caller did not ask canGet.
    k.add();  // a fourth on the same day
    EXPECT_DOUBLE_EQ(t.*k.remaining, 9000);
    EXPECT_EQ(t.*k.counter, 3);
    EXPECT_EQ(u.*k.lifetime, 3);

    manager->InitBoostAdsCount();
    EXPECT_TRUE(k.canGet());
    EXPECT_DOUBLE_EQ(t.*k.remaining, 9000) << "the day's reset keeps the play time left";
    t.*k.remaining = 0;
    EXPECT_FALSE(k.isBoost());
  }
}

TEST_F(TimerOffersTest, FirstBoostCountCountsTheKindsEverTaken) {
  EXPECT_EQ(DataManager::GetFirstBoostCount(), 0);
  manager->AddBoostGold();
  // Ore is taken twice but is one kind, so the result is 2 and not 3.
  manager->AddBoostOre();
  manager->AddBoostOre();
  EXPECT_EQ(DataManager::GetFirstBoostCount(), 2);
  manager->AddBoostExp();
  EXPECT_EQ(DataManager::GetFirstBoostCount(), 3);
}

TEST_F(TimerOffersTest, TimedPeriodsRunOnTheServerClock) {
  TimeData& t = Time();
  EXPECT_FALSE(DataManager::IsThirtyDaysBoost());
  manager->Add30DaysBoost();
  // 2592000 s is 30 x 86400, thirty full days.
  EXPECT_DOUBLE_EQ(t.time30daysBoost, Now() + 2592000);
  // Stops one second before the end, which shows that the boost runs to its last second and leaves
  // 1 s that a second purchase could have added.
  Step(2592000 - 1);
  EXPECT_TRUE(DataManager::IsThirtyDaysBoost());
  manager->Add30DaysBoost();  // buying again starts thirty days from now, it does not add
  EXPECT_DOUBLE_EQ(t.time30daysBoost, Now() + 2592000);
  // At exactly the end time the boost is already over.
  Step(2592000);
  EXPECT_FALSE(DataManager::IsThirtyDaysBoost());

  manager->AddCoinDoubleTime();
  EXPECT_DOUBLE_EQ(t.timeCoinDouble, Now() + 1200);
  // Of the 1200 s, 1.5 remain, which is one whole second and still counts. After another 0.75 s
  // the rest is 0.75, which has no whole second left.
  Step(1198.5);
  EXPECT_TRUE(DataManager::CanDoubleCoin()) << "1.5 s left";
  Step(0.75);
  EXPECT_FALSE(DataManager::CanDoubleCoin()) << "less than one whole second left";

  manager->AddSuppyTime();
  EXPECT_EQ(DataManager::SupplyLeftTime(), 3600);
  Step(0.5);
  EXPECT_EQ(DataManager::SupplyLeftTime(), 3599) << "truncated toward zero";
  // The rest is now -0.5, which truncates to 0; rounding down would give -1.
  Step(3600);
  EXPECT_EQ(DataManager::SupplyLeftTime(), 0);
  // The value is not held at 0 but goes on below it, from -10.5 to -10, so callers must treat zero
  // and less as finished.
  Step(10);
  EXPECT_EQ(DataManager::SupplyLeftTime(), -10);
}

TEST_F(TimerOffersTest, DungeonEntriesAndRecharges) {
  TimeData& t = Time();
  manager->InitDungeonData();
  EXPECT_EQ(t.dungeonGoldEnterCount, 3);
  EXPECT_EQ(t.dungeonExpAdCharge, 3);

  // The last entry can be used, and the next call is refused before it takes anything, so the
  // count does not fall below 0.
  t.dungeonGoldEnterCount = 1;
  EXPECT_TRUE(manager->UseDungeonCount(eDungeonType::GOLD));
  EXPECT_EQ(t.dungeonGoldEnterCount, 0);
  EXPECT_FALSE(manager->UseDungeonCount(eDungeonType::GOLD));
  EXPECT_EQ(t.dungeonGoldEnterCount, 0);

  // An ad trades one of the day's 3 recharges for one entry, so the entries go from 0 to 1 and the
  // recharges from 3 to 2.
  EXPECT_TRUE(manager->AddDungeonAdsCount(eDungeonType::GOLD));
  EXPECT_EQ(t.dungeonGoldEnterCount, 1);
  EXPECT_EQ(t.dungeonGoldAdCharge, 2);
  // The ad recharges of the day are bounded: with none left nothing changes.
  t.dungeonGoldAdCharge = 0;
  EXPECT_FALSE(manager->AddDungeonAdsCount(eDungeonType::GOLD));
  EXPECT_EQ(t.dungeonGoldEnterCount, 1);
  EXPECT_EQ(t.dungeonGoldAdCharge, 0);
  t.dungeonGoldAdCharge = 2;

  t.dungeonExpEnterCount = 0;
  // The jewel recharge brings the entries from 0 to 3. Its counter goes up with use, whereas the
  // ad counter counts down.
  manager->AddDungeonChargeCount(eDungeonType::EXP);
  EXPECT_EQ(t.dungeonExpEnterCount, 3);
  EXPECT_EQ(t.dungeonExpJewelCharge, 1);

  // A type that is no dungeon is allowed and changes nothing.
  const TimeData before = t;
  // 7 matches none of the dungeon types used here. UseDungeonCount answers true for it, so a true
  // result does not prove that an entry was taken.
  const auto other = static_cast<eDungeonType>(7);
  EXPECT_TRUE(manager->UseDungeonCount(other));
  manager->AddDungeonAdsCount(other);
  manager->AddDungeonChargeCount(other);
  // Comparing the JSON text covers the serialized record in one step, so a change to another
  // dungeon's counter would show as well.
  EXPECT_EQ(base::ToJsonText(t), base::ToJsonText(before));

  // The counters were left uneven above, so this shows the daily reset putting entries and ad
  // recharges back to 3 and jewel recharges to 0.
  manager->InitDungeonData();
  for (auto [enter, ad, jewel] : {std::tuple{t.dungeonGoldEnterCount, t.dungeonGoldAdCharge, t.dungeonGoldJewelCharge},
                                  std::tuple{t.dungeonExpEnterCount, t.dungeonExpAdCharge, t.dungeonExpJewelCharge},
                                  std::tuple{t.dungeonOreEnterCount, t.dungeonOreAdCharge, t.dungeonOreJewelCharge}}) {
    EXPECT_EQ(enter, 3);
    EXPECT_EQ(ad, 3);
    EXPECT_EQ(jewel, 0);
  }
}

TEST_F(TimerOffersTest, DailyResetsOfEventsTorchesAndMileageShop) {
  TimeData& t = Time();
  t.timeEvent = 1500;
  t.listTimeEvent = {TimeEventData(1), TimeEventData(2)};
  for (TimeEventData& e : t.listTimeEvent) e.rewarded = true;
  // The reset clears both the play time and the reward marks; with the marks kept, the rewards
  // could not be taken again.
  manager->InitTimeEventData();
  EXPECT_EQ(t.timeEvent, 0);
  for (const TimeEventData& e : t.listTimeEvent) EXPECT_FALSE(e.rewarded);

  SetConfigs({{"bandit_open_stage", "20"}});
  const int32_t torches = User().torch;
  User().stage = 20;
  // The player must be past the opening stage: at 20 no torches come, at 21 they do.
  manager->InitBanditData();
  EXPECT_EQ(User().torch, torches) << "at the opening stage itself";
  User().stage = 21;
  manager->InitBanditData();
  // A second call adds three more, so the method does not remember the day, and its caller has to
  // run it once a day.
  manager->InitBanditData();
  EXPECT_EQ(User().torch, torches + 6) << "three a day, without a cap";

  std::vector<MileageShopData>& rows = *DataManager::MileageShop();
  // An empty shop would let both loops pass without checking a row.
  ASSERT_FALSE(rows.empty());
  for (MileageShopData& row : rows) row.count = 2;
  manager->InitMileageShopData();
  for (const MileageShopData& row : rows) EXPECT_EQ(row.count, 0);
}

// NewManager leaves no time record behind, so queries must answer false or 0 and the changing
// calls must return without touching one.
TEST_F(TimerOffersTest, WithoutPlayerDataNothingIsOfferedAndNothingBreaks) {
  NewManager();
  ASSERT_EQ(DataManager::Time(), nullptr);
  EXPECT_FALSE(DataManager::CanGetHeroAds());
  EXPECT_FALSE(DataManager::IsBoostGold());
  EXPECT_FALSE(DataManager::IsThirtyDaysBoost());
  EXPECT_EQ(DataManager::SupplyLeftTime(), 0);
  EXPECT_FALSE(manager->UseDungeonCount(eDungeonType::ORE));
  manager->AddShopHeroTime();
  manager->AddBoostGold();
  manager->AddDungeonChargeCount(eDungeonType::GOLD);
  manager->InitDungeonData();
  manager->InitTimeEventData();
  manager->InitBanditData();
  // The calls above must not have created a time record on their own either.
  EXPECT_EQ(DataManager::Time(), nullptr);
}

}  // namespace

namespace {

// Uses the economy fixture as it is, but here the HUD component, not the manager, uses up the
// boost time.
class TimerBoostDisplayTest : public EconomyTestBase {};

TEST_F(TimerBoostDisplayTest, TheHudRunsTheBoostPlayTimeDownAndShowsTheRunningBoosts) {
  engine::Node* hud = host.GetEngine().CreateNode("BoostState");
  auto* state = hud->AddComponent<BoostItemStateUI>();
  // The icon fields and the names below are paired by index, so both lists must keep the same
  // order.
  engine::Ref<engine::Node>* icons[] = {&state->goGoldIcon, &state->goExpIcon, &state->goOreIcon,
                                        &state->goSuperBoostIcon};
  const char* names[] = {"Gold", "Exp", "Ore", "SuperBoost"};
  // The icons become children of the HUD node, which is how FindChild reaches them at the end.
  for (int i = 0; i < 4; ++i) *icons[i] = engine::Ref<engine::Node>(host.GetEngine().CreateNode(names[i], hud));
  manager->AddBoostGold();
  Time().timeBoostOre = 0.01;  // ends within the next frame
  // Ten frames of 0.1 s use up about 1 s of the gold boost. The tolerance of 0.11 leaves room for
  // one frame more or less.
  for (int frame = 0; frame < 10; ++frame) host.Step(0.1);
  EXPECT_NEAR(Time().timeBoostGold, 3600 - 1.0, 0.11);
  // The ore boost had 0.01 s and a frame takes 0.1 s, so it ends below zero. This is the negative
  // rest that the next AddBoostOre has to ignore.
  EXPECT_LT(Time().timeBoostOre, 0) << "the last frame may overshoot; the next boost starts from 0";
  EXPECT_EQ(Time().timeBoostExp, 0) << "a boost that is not running stays put";
  // One more frame lets the HUD show the times checked above: only the gold boost is still
  // running, so only its icon is active.
  host.Step(0.1);
  EXPECT_TRUE(hud->FindChild("Gold")->activeSelf());
  EXPECT_FALSE(hud->FindChild("Exp")->activeSelf());
  EXPECT_FALSE(hud->FindChild("Ore")->activeSelf());
  EXPECT_FALSE(hud->FindChild("SuperBoost")->activeSelf());
}

}  // namespace
