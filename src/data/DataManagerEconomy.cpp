// The economy of the data manager: the shop, boost and dungeon timers with their daily counters,
// the stage prices, earning rates and the offline reward, and the stat sums the battle reads.
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include "base/Log.h"
#include "base/Random.h"
#include "battle/InGameManager.h"
#include "data/DataManager.h"
#include "data/Preference.h"
#include "data/SpecDataManager.h"
#include "data/spec/AwakenMetaData.h"
#include "data/spec/BookMetaData.h"
#include "data/spec/ClassUpMetaData.h"
#include "data/spec/EquipMetaData.h"
#include "data/spec/HonorMetaData.h"
#include "data/spec/OwnMetaData.h"
#include "data/spec/RuneMetaData.h"
#include "data/spec/SetBonusMetaData.h"
#include "data/spec/ShopMetaData.h"
#include "data/spec/StageMetaData.h"
#include "data/spec/TrainingMetaData.h"
#include "server/NetworkManager.h"

namespace {


// Seconds on the server clock. The absolute end times in this file are both written and compared
// on it, so a timer set from another clock would end too early or too late.
double Now() { return NetworkManager::NowSeconds(); }

// A double truncated toward zero into an integer type, held at the type's limits (NaN gives 0).
template <typename T>
T TruncateTo(double value) {
  // NaN has to go first: it fails both limit comparisons below and would reach the cast, which is
  // undefined for it.
  if (std::isnan(value)) return 0;
  // The test is >= because the largest int64_t rounds up to 2^63 as a double, a value the type
  // cannot hold. With a plain > exactly 2^63 would slip through to an undefined cast.
  if (value >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  if (value <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  return static_cast<T>(value);
}

// 32-bit and 64-bit products that wrap like the game's integers instead of overflowing.
int32_t Mul32(int32_t a, int32_t b) {
  // Signed overflow is undefined in C++, while unsigned arithmetic wraps. 65536 x 65536 therefore
  // gives 0 here.
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
int64_t Mul64(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

// ---- timers ---------------------------------------------------------------------------------------

bool IsWaiting(double TimeData::*endTime) {
  // These fields hold an absolute end time, so 0 or a past moment means no waiting. Before a load
  // there is no record and the answer is false.
  const TimeData* time = DataManager::Time();
  return time && time->*endTime - Now() > 0;
}

// Without a time record the answer is false, so an offer counts as closed until the data is
// loaded.
bool IsBelow(int32_t TimeData::*counter, int32_t limit) {
  const TimeData* time = DataManager::Time();
  return time && time->*counter < limit;
}

// One use of a rationed offer: the day's counter grows, and the cool-down starts unless that was
// the day's last one.
void CountUse(int32_t TimeData::*counter, double TimeData::*endTime, int32_t limit, double coolDown) {
  TimeData* time = DataManager::Time();
  if (!time) return;
  // The limit is not checked here, so the caller tests the matching CanGet method first. Calling
  // past the limit still raises the counter.
  time->*counter += 1;
  // With a limit of 5 and a cool-down of 3600, uses one to four end the wait an hour from now and
  // the fifth stores 0. The daily reset clears the counter without touching the end time, so a
  // wait left by the fifth use would carry over into the next day.
  time->*endTime = time->*counter < limit ? Now() + coolDown : 0;
}

// Unlike the chest timers, `remaining` is a duration in seconds and not an end time, so boosts
// stack: with 1200 seconds left, one more advertisement gives 4800. `lifetime` is never reset by
// the daily methods here, and it is what NeverTaken reads.
void AddBoost(int32_t TimeData::*counter, double TimeData::*remaining, int64_t UserData::*lifetime) {
  TimeData* time = DataManager::Time();
  UserData* user = DataManager::User();
  if (!time || !user) return;
  // The daily limit is enforced here as well, so a fourth call in a day changes neither the time
  // nor the lifetime count.
  if (time->*counter >= DataManager::BOOST_ADS_SHOW_COUNT) return;
  time->*counter += 1;
  user->*lifetime += 1;
  // A remainder below zero is lifted to 0 first, otherwise the new boost would lose that overshoot
  // and run for less than its full hour.
  if (time->*remaining < 0) time->*remaining = 0;
  time->*remaining += DataManager::BOOST_ADS_TIME;
}

// Tests a remaining duration directly, without the clock. Passing an end-time field here would
// read as running long after it had passed.
bool IsRunning(double TimeData::*remaining) {
  const TimeData* time = DataManager::Time();
  return time && time->*remaining > 0;
}

// False before a load too, so a missing account is not taken for one that has never used the
// boost.
bool NeverTaken(int64_t UserData::*lifetime) {
  const UserData* user = DataManager::User();
  return user && user->*lifetime == 0;
}

// Member pointers that name one dungeon's three daily counters, so the methods below share one
// body for every dungeon. They are applied to the current TimeData on each use and hold no data
// themselves.
struct DungeonFields {
  int32_t TimeData::*enter;
  int32_t TimeData::*adCharge;
  int32_t TimeData::*jewelCharge;
};

// The tables are static, so the returned pointer stays valid for the whole run. A value outside
// the three cases gives nullptr, which callers must check; a new dungeon needs its own table and
// case here and an entry in InitDungeonData's list.
const DungeonFields* Dungeon(eDungeonType type) {
  static const DungeonFields gold{&TimeData::dungeonGoldEnterCount, &TimeData::dungeonGoldAdCharge,
                                  &TimeData::dungeonGoldJewelCharge};
  static const DungeonFields exp{&TimeData::dungeonExpEnterCount, &TimeData::dungeonExpAdCharge,
                                 &TimeData::dungeonExpJewelCharge};
  static const DungeonFields ore{&TimeData::dungeonOreEnterCount, &TimeData::dungeonOreAdCharge,
                                 &TimeData::dungeonOreJewelCharge};
  switch (type) {
    case eDungeonType::GOLD: return &gold;
    case eDungeonType::EXP: return &exp;
    case eDungeonType::ORE: return &ore;
  }
  return nullptr;
}

// ---- stat sums ------------------------------------------------------------------------------------


// The stage row the current stage pays from; nullptr before a load or without a row.
const StageMetaData* CurrentStage() {
  // The lookup uses the account's present stage each time, so a price asked for after a stage
  // advance comes from the new row.
  const UserData* user = DataManager::User();
  const SpecDataManager* spec = SpecDataManager::Instance();
  return user && spec ? spec->GetStageMetaData(user->stage) : nullptr;
}

// Each call draws from the gameplay random stream and moves it on, so adding or dropping a call
// shifts the numbers that later users of the stream get.
float RandomMultiplier() { return base::Random::Gameplay().Range(0.8f, 1.2f); }

// total = spawn_cnt x wave x amount; price = multiple x total x r, rounded half to even.
int32_t StagePrice(float multiple, const StageMetaData& stage, int64_t amount) {
  // For 10 spawns, 5 waves and an amount of 20 the total is 1000. With a multiple of 0.5 and a
  // draw of 1.1 the price comes to 550.
  const float total = static_cast<float>(Mul64(Mul32(stage.spawn_cnt, stage.wave), amount));
  const float price = multiple * total * RandomMultiplier();
  // nearbyint follows the current rounding mode, which by default sends ties to the even number:
  // 2.5 becomes 2 and 3.5 becomes 4. TruncateTo then holds the result within int32_t.
  return TruncateTo<int32_t>(std::nearbyint(static_cast<double>(price)));
}

}  // namespace

// ---- shop, boost and dungeon timers ---------------------------------------------------------------

bool DataManager::IsWaitHeroAds() { return IsWaiting(&TimeData::timeHeroAds); }
bool DataManager::IsWaitWeaponAds() { return IsWaiting(&TimeData::timeWeaponAds); }
bool DataManager::IsWaitRingAds() { return IsWaiting(&TimeData::timeRingAds); }
bool DataManager::IsWaitGloveAds() { return IsWaiting(&TimeData::timeGloveAds); }
bool DataManager::IsWaitShoeAds() { return IsWaiting(&TimeData::timeShoeAds); }
bool DataManager::IsWaitBeltAds() { return IsWaiting(&TimeData::timeBeltAds); }
bool DataManager::IsWaitBookAds() { return IsWaiting(&TimeData::timeBookAds); }

// The daily limit and the cool-down are separate tests, and an offer is open when this is true and
// the matching IsWait is false. After the day's fifth use IsWait is false as well, so IsWait alone
// does not show that a chest can be taken.
bool DataManager::CanGetHeroAds() { return IsBelow(&TimeData::showHeroAdsCount, SHOP_DAILY_ADS_CHEST_COUNT); }
bool DataManager::CanGetWeaponAds() { return IsBelow(&TimeData::showWeaponAdsCount, SHOP_DAILY_ADS_CHEST_COUNT); }
bool DataManager::CanGetRingAds() { return IsBelow(&TimeData::showRingAdsCount, SHOP_DAILY_ADS_CHEST_COUNT); }
bool DataManager::CanGetGloveAds() { return IsBelow(&TimeData::showGloveAdsCount, SHOP_DAILY_ADS_CHEST_COUNT); }
bool DataManager::CanGetShoeAds() { return IsBelow(&TimeData::showShoeAdsCount, SHOP_DAILY_ADS_CHEST_COUNT); }
bool DataManager::CanGetBeltAds() { return IsBelow(&TimeData::showBeltAdsCount, SHOP_DAILY_ADS_CHEST_COUNT); }
bool DataManager::CanGetBookAds() { return IsBelow(&TimeData::showBookAdsCount, SHOP_DAILY_ADS_CHEST_COUNT); }

bool DataManager::CanGetFreeJewel() { return IsBelow(&TimeData::showFreeJewelCount, SHOP_FREE_ADS_COUNT); }
bool DataManager::CanGetFreeStone() { return IsBelow(&TimeData::showFreeStoneCount, SHOP_FREE_ADS_COUNT); }
bool DataManager::IsWaitFreeJewel() { return IsWaiting(&TimeData::timeFreeJewel); }
bool DataManager::IsWaitFreeStone() { return IsWaiting(&TimeData::timeFreeStone); }

// The three advertisement boosts store seconds left, while the thirty-day boost below stores an
// end time. That is why they go through IsRunning and it goes through IsWaiting.
bool DataManager::IsBoostGold() { return IsRunning(&TimeData::timeBoostGold); }
bool DataManager::IsBoostExp() { return IsRunning(&TimeData::timeBoostExp); }
bool DataManager::IsBoostOre() { return IsRunning(&TimeData::timeBoostOre); }
bool DataManager::CanGetBoostGoldAds() { return IsBelow(&TimeData::showBoostGoldCount, BOOST_ADS_SHOW_COUNT); }
bool DataManager::CanGetBoostExpAds() { return IsBelow(&TimeData::showBoostExpCount, BOOST_ADS_SHOW_COUNT); }
bool DataManager::CanGetBoostOreAds() { return IsBelow(&TimeData::showBoostOreCount, BOOST_ADS_SHOW_COUNT); }
bool DataManager::IsThirtyDaysBoost() { return IsWaiting(&TimeData::time30daysBoost); }
bool DataManager::IsFirstBoostGold() { return NeverTaken(&UserData::accBoostCoinCount); }
bool DataManager::IsFirstBoostExp() { return NeverTaken(&UserData::accBoostExpCount); }
bool DataManager::IsFirstBoostOre() { return NeverTaken(&UserData::accBoostOreCount); }

// Counts how many of the three boost kinds the account has taken at least once, from 0 to 3. Ten
// gold boosts and one ore boost give 2.
int32_t DataManager::GetFirstBoostCount() {
  const UserData* user = User();
  if (!user) return 0;
  return (user->accBoostCoinCount > 0 ? 1 : 0) + (user->accBoostExpCount > 0 ? 1 : 0) +
         (user->accBoostOreCount > 0 ? 1 : 0);
}

int64_t DataManager::SupplyLeftTime() {
  const TimeData* time = Time();
  // Whole seconds, cut toward zero: 0.9 seconds left already reads as 0. Once the opening time has
  // passed by a second or more the result is negative, so callers should test for <= 0 and not for
  // == 0.
  return time ? TruncateTo<int64_t>(time->timeSupplyOpen - Now()) : 0;
}

// This and the wrappers below tie a counter to the end time, limit and cool-down of the same
// offer. The counter must be the one the matching CanGet reads and the end time the one IsWait
// reads, or the offer would never close.
void DataManager::AddShopHeroTime() {
  CountUse(&TimeData::showHeroAdsCount, &TimeData::timeHeroAds, SHOP_DAILY_ADS_CHEST_COUNT, SHOP_ADS_REMAIN_TIME);
}
void DataManager::AddShopWeaponTime() {
  CountUse(&TimeData::showWeaponAdsCount, &TimeData::timeWeaponAds, SHOP_DAILY_ADS_CHEST_COUNT, SHOP_ADS_REMAIN_TIME);
}
void DataManager::AddShopRingTime() {
  CountUse(&TimeData::showRingAdsCount, &TimeData::timeRingAds, SHOP_DAILY_ADS_CHEST_COUNT, SHOP_ADS_REMAIN_TIME);
}
void DataManager::AddShopGloveTime() {
  CountUse(&TimeData::showGloveAdsCount, &TimeData::timeGloveAds, SHOP_DAILY_ADS_CHEST_COUNT, SHOP_ADS_REMAIN_TIME);
}
void DataManager::AddShopShoeTime() {
  CountUse(&TimeData::showShoeAdsCount, &TimeData::timeShoeAds, SHOP_DAILY_ADS_CHEST_COUNT, SHOP_ADS_REMAIN_TIME);
}
void DataManager::AddShopBeltTime() {
  CountUse(&TimeData::showBeltAdsCount, &TimeData::timeBeltAds, SHOP_DAILY_ADS_CHEST_COUNT, SHOP_ADS_REMAIN_TIME);
}
void DataManager::AddShopBookTime() {
  CountUse(&TimeData::showBookAdsCount, &TimeData::timeBookAds, SHOP_DAILY_ADS_CHEST_COUNT, SHOP_ADS_REMAIN_TIME);
}
// The free goods use their own limit and a shorter wait than the chests, 1200 seconds against
// 3600.
void DataManager::AddFreeJewelTime() {
  CountUse(&TimeData::showFreeJewelCount, &TimeData::timeFreeJewel, SHOP_FREE_ADS_COUNT, SHOP_FREE_GOODS_REMAIN_TIME);
}
void DataManager::AddFreeStoneTime() {
  CountUse(&TimeData::showFreeStoneCount, &TimeData::timeFreeStone, SHOP_FREE_ADS_COUNT, SHOP_FREE_GOODS_REMAIN_TIME);
}

// The three fields must belong to the same boost: the daily counter, the remaining time and the
// account's lifetime count, which IsFirstBoostGold and GetFirstBoostCount read.
void DataManager::AddBoostGold() {
  AddBoost(&TimeData::showBoostGoldCount, &TimeData::timeBoostGold, &UserData::accBoostCoinCount);
}
void DataManager::AddBoostExp() {
  AddBoost(&TimeData::showBoostExpCount, &TimeData::timeBoostExp, &UserData::accBoostExpCount);
}
void DataManager::AddBoostOre() {
  AddBoost(&TimeData::showBoostOreCount, &TimeData::timeBoostOre, &UserData::accBoostOreCount);
}

void DataManager::Add30DaysBoost() {
  // The end is set afresh from now and not added to what is left: with ten days still running, a
  // second call leaves thirty days, not forty. The two timers below behave the same way.
  if (TimeData* time = Time()) time->time30daysBoost = Now() + THIRTY_DAYS_BOOST_TIME;
}
void DataManager::AddCoinDoubleTime() {
  if (TimeData* time = Time()) time->timeCoinDouble = Now() + COIN_DOUBLE_TIME;
}
void DataManager::AddSuppyTime() {
  if (TimeData* time = Time()) time->timeSupplyOpen = Now() + SUPPY_FREE_TIME;
}

bool DataManager::UseDungeonCount(eDungeonType _type) {
  const DungeonFields* dungeon = Dungeon(_type);
  // Tested before the time record, so a type without counters is allowed even when no data is
  // loaded, while a real dungeon is refused then.
  if (!dungeon) return true;
  TimeData* time = Time();
  if (!time || time->*dungeon->enter <= 0) return false;
  time->*dungeon->enter -= 1;
  return true;
}

bool DataManager::AddDungeonAdsCount(eDungeonType _type) {
  const DungeonFields* dungeon = Dungeon(_type);
  TimeData* time = Time();
  // The tests come before both changes, so a refused recharge leaves the two counters as they
  // were.
  if (!dungeon || !time || time->*dungeon->adCharge <= 0) return false;
  time->*dungeon->adCharge -= 1;
  // The entry is added without a cap, so recharging with 3 entries left gives 4.
  time->*dungeon->enter += 1;
  return true;
}

void DataManager::AddDungeonChargeCount(eDungeonType _type) {
  const DungeonFields* dungeon = Dungeon(_type);
  TimeData* time = Time();
  if (!dungeon || !time) return;
  // Sets the entries to the full 3 instead of adding to them: with 1 left the player gets 3. No
  // jewels are spent here and the number of recharges is not limited, so both are up to the
  // caller.
  time->*dungeon->enter = DUNGEON_ENTER_MAX_COUNT;
  time->*dungeon->jewelCharge += 1;
}

namespace {

// `field` picks a member of DungeonFields which is itself a pointer to a TimeData counter, hence
// the two steps in the return line: first the counter's member pointer, then its value in the live
// record.
int32_t DungeonCounter(eDungeonType type, int32_t TimeData::* DungeonFields::*field) {
  const DungeonFields* dungeon = Dungeon(type);
  const TimeData* time = DataManager::Time();
  return dungeon && time ? time->*(dungeon->*field) : 0;
}

}  // namespace

int32_t DataManager::DungeonEnterCount(eDungeonType _type) { return DungeonCounter(_type, &DungeonFields::enter); }
int32_t DataManager::DungeonAdCharge(eDungeonType _type) { return DungeonCounter(_type, &DungeonFields::adCharge); }
int32_t DataManager::DungeonJewelCharge(eDungeonType _type) {
  return DungeonCounter(_type, &DungeonFields::jewelCharge);
}

// Clears the counters and leaves the cool-down end times alone, so a wait begun shortly before the
// roll-over still runs to its end.
void DataManager::InitChestAdsCount() {
  TimeData* time = Time();
  if (!time) return;
  time->showHeroAdsCount = 0;
  time->showWeaponAdsCount = 0;
  time->showRingAdsCount = 0;
  time->showGloveAdsCount = 0;
  time->showShoeAdsCount = 0;
  time->showBeltAdsCount = 0;
  time->showBookAdsCount = 0;
}

// Resets the number of advertisement boosts for the day. Boost time already earned and the
// lifetime counts are kept.
void DataManager::InitBoostAdsCount() {
  TimeData* time = Time();
  if (!time) return;
  time->showBoostGoldCount = 0;
  time->showBoostExpCount = 0;
  time->showBoostOreCount = 0;
}

void DataManager::InitFreeShopAdsCount() {
  TimeData* time = Time();
  if (!time) return;
  time->showFreeJewelCount = 0;
  time->showFreeStoneCount = 0;
}

void DataManager::InitDungeonData() {
  TimeData* time = Time();
  if (!time) return;
  for (eDungeonType type : {eDungeonType::GOLD, eDungeonType::EXP, eDungeonType::ORE}) {
    // Used without a null check because each type in this list has a case in Dungeon. Extending
    // the list without adding the case would dereference nullptr.
    const DungeonFields* dungeon = Dungeon(type);
    time->*dungeon->enter = DUNGEON_ENTER_MAX_COUNT;
    time->*dungeon->adCharge = DUNGEON_AD_CHARGE_COUNT;
    time->*dungeon->jewelCharge = 0;
  }
}

void DataManager::InitTimeEventData() {
  TimeData* time = Time();
  if (!time) return;
  time->timeEvent = 0;
  // The flags are cleared together with the play time. Left set, they would keep yesterday's
  // rewards marked as taken although the time starts again from 0.
  for (TimeEventData& event : time->listTimeEvent) event.rewarded = false;
}

void DataManager::InitBanditData() {
  const UserData* user = User();
  // The stage must be past the opening one: if that is 100, stage 100 gets nothing and stage 101
  // gets 3 torches. They are added to what the player still has. Without the configuration row the
  // limit reads as 0.
  if (user && user->stage > GetIntConfig(ConfigType::bandit_open_stage)) AddTorch(3);
}

void DataManager::InitMileageShopData() {
  if (std::vector<MileageShopData>* rows = MileageShop()) {
    for (MileageShopData& row : *rows) row.InitBuyCount();
  }
}

// ---- earnings -------------------------------------------------------------------------------------

int32_t DataManager::GetStageCoinReward() const {
  const StageMetaData* stage = CurrentStage();
  // Without a stage row the price is 0 and no random number is drawn. A missing multiple in the
  // server configuration reads as 0 and also makes the price 0.
  return stage ? StagePrice(GetFloatConfig(ConfigType::stageReward_multiple), *stage, stage->gold) : 0;
}

int32_t DataManager::GetStageOreReward() const {
  const StageMetaData* stage = CurrentStage();
  return stage ? StagePrice(GetFloatConfig(ConfigType::stageReward_multiple), *stage, stage->ore) : 0;
}

base::Decimal DataManager::GetStageExpReward() const {
  const StageMetaData* stage = CurrentStage();
  if (!stage) return base::Decimal();
  const float m =
      GetFloatConfig(ConfigType::stageReward_multiple) * static_cast<float>(Mul32(stage->spawn_cnt, stage->wave));
  // Stays in Decimal and is not rounded, unlike the coin and ore prices. The multiplier is drawn
  // once for this call, independently of the other two prices.
  return base::Decimal::FromFloat(m) * stage->exp * base::Decimal::FromFloat(RandomMultiplier());
}

// A sum of bonuses on top of the base amount, not a factor: 0 means the plain amount and 0.5 means
// half as much again. The books and runes are looked up by record id, the other sources by their
// type.
float DataManager::GetEarnCoinRate() {
  float rate = GetOwnHeroRate(eOwnKey::GOLD);
  rate += GetTrainingDataStat(eTrainingType::GOLD);
  rate += GetOwnEquipRate(eEquipStatType::GOLD);
  rate += GetBookStatRate(50009);
  rate += GetRuneStatRate(60009);
  rate += GetSynergyStatRate(eSetBonusType::GOLD);
  // The running boost is added to the other bonuses and does not multiply them. With bonuses of
  // 0.5 the rate becomes 2.5, so 100 coins turn into 350.
  rate += static_cast<float>(GetBoostCoinRate());
  return rate;
}

// Built like the coin rate, but no training line adds to it.
float DataManager::GetEarnExpRate() {
  float rate = GetOwnHeroRate(eOwnKey::EXP);
  rate += GetOwnEquipRate(eEquipStatType::EXP);
  rate += GetBookStatRate(50010);
  rate += GetRuneStatRate(60010);
  rate += GetSynergyStatRate(eSetBonusType::EXP);
  rate += static_cast<float>(GetBoostExpRate());
  return rate;
}

// Ore draws on fewer sources than coins: neither training, owned equipment nor set bonuses are
// counted.
float DataManager::GetEarnOreRate() {
  float rate = GetOwnHeroRate(eOwnKey::ORE);
  rate += GetBookStatRate(50011);
  rate += GetRuneStatRate(60011);
  rate += static_cast<float>(GetBoostOreRate());
  return rate;
}

int64_t DataManager::GetBoostCoinRate() { return IsBoostGold() ? BOOST_RATE : 0; }
int64_t DataManager::GetBoostExpRate() { return IsBoostExp() ? BOOST_RATE : 0; }
int64_t DataManager::GetBoostOreRate() { return IsBoostOre() ? BOOST_RATE : 0; }

// A spec without the super-boost row (or with a row paying less than 1) keeps the plain amounts
// instead of wiping every earning while the boost runs.
int64_t DataManager::GetSuperBoostMultiple() {
  // 1 is the neutral factor, so callers can multiply without asking whether the boost runs.
  if (!IsThirtyDaysBoost()) return 1;
  if (const SpecDataManager* spec = SpecDataManager::Instance()) {
    for (const ShopMetaData& row : spec->Shop()) {
      // The first row with the id decides, and the search ends there even when its amount is below
      // 1; no warning is logged in that case.
      if (row.id == SUPER_BOOST_SHOP_ID) return row.reward_amount >= 1 ? row.reward_amount : 1;
    }
  }
  static bool warned = false;  // earnings are asked for on every kill; say it once
  if (!warned) base::Log::Warning("No super-boost multiple in the shop table; earnings stay unboosted");
  warned = true;
  return 1;
}

int64_t DataManager::GetEarnCoin(int64_t _coin) {
  // The bonus is worked out in float, which carries about seven significant digits, so it is
  // approximate for large amounts. The base amount is added in double afterwards and so does not
  // suffer from that.
  const float p = static_cast<float>(_coin) * GetEarnCoinRate();
  // The fraction is dropped after the super boost is applied: 10 coins at a rate of 0.25 give
  // 12.5, paid as 12, but with a multiple of 2 they give 25. Truncating before the multiplication
  // would pay 24.
  return TruncateTo<int64_t>((static_cast<double>(_coin) + static_cast<double>(p)) *
                             static_cast<double>(GetSuperBoostMultiple()));
}

base::Decimal DataManager::GetEarnExp(const base::Decimal& _exp) {
  const base::Decimal rate = base::Decimal::FromFloat(GetEarnExpRate());
  // Keeps the fraction and works in Decimal from start to end apart from the rate, which is summed
  // in float.
  return (_exp + _exp * rate) * base::Decimal(GetSuperBoostMultiple());
}

int64_t DataManager::GetEarnOre(int64_t _ore) {
  const float p = static_cast<float>(_ore) * GetEarnOreRate();
  // The super boost does not apply to ore. 10 ore at a rate of 2 give 30, whether or not the
  // thirty-day boost runs.
  return TruncateTo<int64_t>(static_cast<double>(_ore) + static_cast<double>(p));
}

bool DataManager::CanDoubleCoin() {
  const TimeData* time = Time();
  // Compares whole seconds, so the bonus ends when less than one second is left, slightly earlier
  // than IsWaiting would report.
  return time && TruncateTo<int64_t>(time->timeCoinDouble - Now()) > 0;
}

// ---- offline reward -------------------------------------------------------------------------------

double DataManager::GetConvertOfflineTime() {
  const UserData* user = User();
  // 0 stands for no usable time throughout the offline reward, and the intro is treated that way
  // too.
  if (!user || user->isIntroView) return 0;
  const std::string text = Preference::LoadPreference(Pref::OFFLINE_REWARD_TIME, std::string_view());
  if (text.empty()) return 0;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "123x" parses as 123 but leaves a rest and is refused. The
  // finite test is needed because from_chars also accepts "inf" and "nan".
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0) {
    base::Log::Warning("Ignoring a malformed offline time: " + text);
    return 0;
  }
  return value;
}

double DataManager::GetOfflineTime() const {
  // Relies on offlineTime as stored by CanOfflineReward, so call that first. The cap of 36000
  // seconds limits the result to 600 minutes.
  return std::min(Now() - offlineTime, OFFLINE_MAX_TIME) / 60.0;
}

bool DataManager::CanOfflineReward() {
  const UserData* user = User();
  // Players whose guide mission is 10015 or lower, or who have none, get no offline reward. This
  // leaves before offlineTime is touched.
  if (!user || !user->guideMission || user->guideMission->id <= 10015) return false;
  // Kept in the member because GetOfflineTime measures from it, and a value other than 0 makes
  // CanOfflineTimeSave false until InitOfflineData clears it.
  offlineTime = GetConvertOfflineTime();
  if (offlineTime == 0) return false;
  const double away = Now() - offlineTime;
  // 299 seconds pay nothing and 300 pay 5 minutes. A stored time ahead of the clock gives a
  // negative span and is refused here as well.
  if (away < OFFLINE_MIN_TIME) return false;
  const double minutes = std::min(away, OFFLINE_MAX_TIME) / 60.0;
  const double k = static_cast<double>(GetFloatConfig(ConfigType::offlineReward_multiple));
  // Two hours away with a stage price of 50 and a multiple of 0.5 give 120 x 50 x 0.5 = 3000
  // coins. The random part of the price is drawn once for the whole span, and calling the method
  // again draws new amounts. The earning rates are not applied here.
  offlineCoin = TruncateTo<int64_t>(minutes * static_cast<double>(GetStageCoinReward()) * k);
  offlineExp = base::Decimal::Truncate(GetStageExpReward() * base::Decimal::FromDouble(minutes * k));
  offlineOre = TruncateTo<int64_t>(minutes * static_cast<double>(GetStageOreReward()) * k);
  return true;
}

void DataManager::InitOfflineData() {
  // The amounts are wiped as well, so whoever grants the reward must read them before calling
  // this.
  offlineTime = 0;
  offlineCoin = 0;
  offlineExp = base::Decimal();
  offlineOre = 0;
  // The stored time has to go with the members, otherwise CanOfflineReward could pay for the same
  // absence again.
  Preference::SavePreference(Pref::OFFLINE_REWARD_TIME, int32_t{0});
}

// ---- stat sums ------------------------------------------------------------------------------------

base::Decimal DataManager::GetTrainingStat(eTrainingType type) {
  base::Decimal sum;
  if (const std::vector<TrainingData>* lines = TrainingList()) {
    for (const TrainingData& line : *lines) {
      // Matches the type in the line's spec row, so several lines can add up; a line without a row
      // is skipped. Each stat is converted before it is added, which keeps the sum itself free of
      // float rounding.
      if (line.MetaData() && line.MetaData()->train_type == type) sum += base::Decimal::FromFloat(line.Stat());
    }
  }
  return sum;
}

float DataManager::GetTrainingDataStat(eTrainingType _type) {
  float sum = 0;
  if (const std::vector<TrainingData>* lines = TrainingList()) {
    for (const TrainingData& line : *lines) {
      // Here the enum value is compared with the line's own id and not with the type in its spec
      // row, so the two training lookups are not interchangeable.
      if (line.id == static_cast<int32_t>(_type)) sum += line.Stat();
    }
  }
  return sum;
}

float DataManager::GetHonorStat(eHonorType _type) {
  float sum = 0;
  if (const std::vector<HonorData>* honors = Honor()) {
    for (const HonorData& honor : *honors) {
      // Honors of the same type add up, and a record without a spec row is passed over.
      if (honor.MetaData() && honor.MetaData()->honor_type == _type) sum += honor.Stat();
    }
  }
  return sum;
}

float DataManager::GetOwnHeroRate(eOwnKey _key) {
  float sum = 0;
  if (const std::vector<HeroData>* heroes = HeroList()) {
    for (const HeroData& hero : *heroes) {
      // The key is matched against the id of the hero's ownership row, so the enum values must
      // equal those ids. Heroes on the list that are not owned add nothing.
      if (hero.Own() && hero.OwnMetaData() && hero.OwnMetaData()->id == static_cast<int32_t>(_key)) {
        sum += hero.OwnRate();
      }
    }
  }
  return sum;
}

float DataManager::GetOwnEquipRate(eEquipStatType _type) {
  DataManager* manager = Instance();
  // Reads the member and not EquipList(), because each EquipList call drops the cached sums and
  // this lookup would then rebuild them every time.
  if (!manager || !manager->equipData) return 0;
  return manager->equipStats.OwnRate(*manager->equipData, _type);
}

// The item of the slot's type whose id the account has equipped there (its level read live).
float DataManager::EquippedRate(eEquipType type, int32_t UserData::*equipped) {
  // Checked first, so the account's equipped items have no effect in the intro battle even when
  // they are loaded.
  if (InGameManager::IsIntroBattle()) return 0;
  DataManager* manager = Instance();
  const UserData* user = User();
  if (!manager || !user || !manager->equipData) return 0;
  // Both the id and the slot type have to match. An id that is not on the list, or that belongs to
  // another slot, gives 0.
  const EquipData* equip = manager->equipStats.Find(*manager->equipData, user->*equipped, type);
  return equip ? equip->CurrentEquipStat() : 0;
}

// In each of these calls the type and the account field must name the same slot, or the lookup
// finds nothing and the bonus falls to 0.
float DataManager::GetWeaponRate() { return EquippedRate(eEquipType::WEAPON, &UserData::weapon); }
float DataManager::GetRingRate() { return EquippedRate(eEquipType::RING, &UserData::ring); }
float DataManager::GetGloveRate() { return EquippedRate(eEquipType::GLOVE, &UserData::glove); }
float DataManager::GetShoesRate() { return EquippedRate(eEquipType::SHOE, &UserData::shoe); }
float DataManager::GetBeltRate() { return EquippedRate(eEquipType::BELT, &UserData::belt); }

float DataManager::GetBookStatRate(int32_t _type) {
  if (const std::vector<BookData>* books = Book()) {
    for (const BookData& book : *books) {
      // `_type` is compared with the record id, so the first match is the answer and nothing is
      // summed. The rune lookup below works the same way.
      if (book.id == _type) return book.BookStat();
    }
  }
  return 0;
}

float DataManager::GetRuneStatRate(int32_t _type) {
  if (const std::vector<RuneData>* runes = Rune()) {
    for (const RuneData& rune : *runes) {
      if (rune.id == _type) return rune.RuneStat();
    }
  }
  return 0;
}

float DataManager::GetSynergyStatRate(eSetBonusType _type) {
  float sum = 0;
  if (const std::vector<SetBonusData>* bonuses = SetBonus()) {
    for (const SetBonusData& bonus : *bonuses) {
      // A set counts once it is activated, not merely when its items are owned. Two active sets of
      // the type worth 0.1 and 0.2 give 0.3.
      if (bonus.activated && bonus.MetaData() && bonus.MetaData()->bonus_type == _type) {
        sum += bonus.MetaData()->value;
      }
    }
  }
  return sum;
}

// Without an Awaken row for the type the awakening gives that stat nothing.
float DataManager::GetAwakenDataStat(eAwakenType _type) {
  // The awakening adds nothing outside its active phase, so the result changes during a battle and
  // should not be kept by the caller.
  if (!InGameManager::IsAwakenActive()) return 0;
  const SpecDataManager* spec = SpecDataManager::Instance();
  if (!spec) return 0;
  for (const AwakenMetaData& row : spec->Awaken()) {
    if (row.type == _type) return row.rate + GetHonorStat(eHonorType::AWAKEN_ATK_RATE);
  }
  return 0;
}

float DataManager::GetPromotionMultiple() {
  const UserData* user = User();
  const SpecDataManager* spec = SpecDataManager::Instance();
  // The result is a factor, so the neutral value is 1 where the sums above use 0. Returning 0
  // before a load or for a class without a row would wipe whatever is multiplied by it.
  if (!user || !spec) return 1;
  const ClassUpMetaData* row = spec->GetClassUpMetaData(user->classLevel);
  return row ? row->multiple : 1;
}
