/*
 * Holds the account's balances, lifetime counters, progress, equipped items and settings as plain
 * public fields. The defaults written here are the state of a new account. The class enforces no
 * link between fields, so code that changes a balance directly leaves its counters untouched.
 */
#pragma once
// The account record (save category "user"). Its five balances coin, jewel, stone, ore and
// scroll are the live ones: read them through DataManager::Coin() ... Scroll(), change them
// through its Add/Use operations.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Decimal.h"
#include "base/Json.h"
#include "data/records/GuideMissionData.h"

class UserData {
 public:
  int32_t uid = 0;
  std::optional<std::string> createdTime;
  std::string nickName;
  int64_t jewel = 0;
  int64_t coin = 0;
  int64_t stone = 0;
  base::Decimal exp;
  base::Decimal accExp;
  int64_t ore = 0;
  int64_t scroll = 0;
  int32_t rank = -1;
  int32_t mastery = 0;
  int32_t torch = 3;
  int64_t medal = 0;
  int64_t mileage = 0;
  int32_t classLevel = 0;
  int32_t accLoginDay = 0;
  // Running totals kept beside the balances, not derived from them: gaining 50 and spending 20
  // would be 50 here, 20 in accUseJewel and a net 30 in jewel.
  int64_t accGetJewel = 0;
  int64_t accUseJewel = 0;
  int64_t accGetTorch = 0;
  int64_t accUseTorch = 0;
  int64_t accGetMedal = 0;
  int64_t accUseMedal = 0;
  int64_t accGetMileage = 0;
  int64_t accUseMileage = 0;
  int64_t accHeroSummon = 0;
  int64_t accWeaponSummon = 0;
  int64_t accRingSummon = 0;
  int64_t accGloveSummon = 0;
  int64_t accShoeSummon = 0;
  int64_t accBeltSummon = 0;
  int64_t accBoostCoinCount = 0;
  int64_t accBoostExpCount = 0;
  int64_t accBoostOreCount = 0;
  int64_t accMissionClear = 0;
  int64_t accMissionCount = -1;  // -1: attempts never counted
  int64_t accSeasonGetMedal = 0;
  int32_t dungeonGoldClear = 1;
  int32_t dungeonExpClear = 1;
  int32_t dungeonOreClear = 1;
  int32_t book = 0;
  // MileageShopData::Lock compares this with a row's unlock_lv; at the starting 1, a row with
  // unlock_lv 1 is still locked, and one with 0 is open.
  int32_t stage = 1;
  int32_t mission = 1;
  int32_t bandit = 1;
  int32_t level = 1;
  int32_t knightsLevel = 1;
  float bestScore = 0;
  int64_t bestGetMedal = 0;
  std::vector<int32_t> deck;
  int32_t weapon = 0;
  int32_t ring = 0;
  int32_t glove = 0;
  int32_t shoe = 0;
  int32_t belt = 0;
  float timescale = 1;
  int32_t startPackage = 0;
  int32_t upAtkRate = 0;
  int32_t upHpRate = 0;
  int32_t upCriticalAtk = 0;
  int32_t upHeroLevelupRate = 0;
  int32_t upGetCoinRate = 0;
  int32_t upSuppyTimeRate = 0;
  bool isIntroView = true;
  bool isRewardShopJewel = false;
  bool isRewardShopMana = false;
  bool isAdFree = false;
  std::string lan;  // a Language member's name, e.g. "EN"
  // Holds no value on a new account, so test it before reading.
  std::optional<GuideMissionData> guideMission;

  static const base::FieldTable<UserData>& JsonFields();
};
