#pragma once
// Timers, daily counters and timed offers of the account (save category "time"). Times are server
// seconds since 1 January of year 1 unless a field says otherwise.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Json.h"
#include "data/records/AttainmentPackage.h"
#include "data/records/TimeEventData.h"
#include "data/records/TimePackage.h"

class TimeData {
 public:
  double timeLastDay = 0;
  double timeRadomBox = 0;
  double timeSupplyOpen = 0;
  double timeCoinDouble = 0;
  std::optional<std::string> lastLoginDate;
  int32_t attDay = 0;
  bool bAttRewarded = false;
  int32_t att30Day = 0;
  bool bAtt30Rewarded = false;
  int32_t showHeroAdsCount = 0;
  int32_t showWeaponAdsCount = 0;
  int32_t showRingAdsCount = 0;
  int32_t showGloveAdsCount = 0;
  int32_t showShoeAdsCount = 0;
  int32_t showBeltAdsCount = 0;
  int32_t showBookAdsCount = 0;
  double timeHeroAds = 0;
  double timeWeaponAds = 0;
  double timeRingAds = 0;
  double timeGloveAds = 0;
  double timeShoeAds = 0;
  double timeBeltAds = 0;
  double timeBookAds = 0;
  int32_t showBoostGoldCount = 0;
  int32_t showBoostExpCount = 0;
  int32_t showBoostOreCount = 0;
  double timeBoostGold = 0;  // remaining seconds, not a point in time
  double timeBoostExp = 0;   // remaining seconds
  double timeBoostOre = 0;   // remaining seconds
  double time30daysBoost = 0;
  int32_t showFreeJewelCount = 0;
  int32_t showFreeStoneCount = 0;
  double timeFreeJewel = 0;
  double timeFreeStone = 0;
  double nextCoinRTime = 0;
  double coinRCount = 0;
  int32_t dungeonGoldEnterCount;
  int32_t dungeonExpEnterCount;
  int32_t dungeonOreEnterCount;
  int32_t dungeonGoldAdCharge;
  int32_t dungeonExpAdCharge;
  int32_t dungeonOreAdCharge;
  int32_t dungeonGoldJewelCharge = 0;
  int32_t dungeonExpJewelCharge = 0;
  int32_t dungeonOreJewelCharge = 0;
  int32_t latWeekIndex = 0;
  float timeEvent = 0;  // play seconds of the current day
  std::vector<int32_t> videoHistory;
  std::vector<TimeEventData> listTimeEvent;
  std::vector<TimePackage> listEquipEventPack;
  std::vector<AttainmentPackage> listAttainmentPack;

  TimeData();

  static const base::FieldTable<TimeData>& JsonFields();
};
