/*
 * Gives the time record its starting dungeon counters and maps its fields to JSON. The constructor
 * sets the counters whose start values come from DataManager; the other fields take the defaults
 * written in the header. JsonFields then lists every field of the record, including the nested
 * lists, whose TimeEventData and TimePackage elements bring tables of their own. A new field
 * therefore needs a start value in one place and an entry in the table in another.
 */
#include "data/records/TimeData.h"

#include "data/DataManager.h"

// Entries and ad charges start at their DataManager constants, while the matching jewel charges
// start at 0 in the header. Reading the constants here keeps DataManager.h out of that header.
// These six members have no default there, so dropping one from this list would leave it
// uninitialized. Members are initialized in the order of their declaration, whatever the order of
// this list, so keep the two alike.
TimeData::TimeData()
    : dungeonGoldEnterCount(DataManager::DUNGEON_ENTER_MAX_COUNT),
      dungeonExpEnterCount(DataManager::DUNGEON_ENTER_MAX_COUNT),
      dungeonOreEnterCount(DataManager::DUNGEON_ENTER_MAX_COUNT),
      dungeonGoldAdCharge(DataManager::DUNGEON_AD_CHARGE_COUNT),
      dungeonExpAdCharge(DataManager::DUNGEON_AD_CHARGE_COUNT),
      dungeonOreAdCharge(DataManager::DUNGEON_AD_CHARGE_COUNT) {}

// The table is a function-local static: it is built on the first call, and the returned reference
// stays valid for later callers.
const base::FieldTable<TimeData>& TimeData::JsonFields() {
  using T = TimeData;
  // The strings are the names used in the saved data and stand apart from the C++ names. A member
  // can be renamed freely if its string stays, but changing a string, even an oddly spelled one
  // such as timeRadomBox or latWeekIndex, would part it from the value in existing saves.
  static const auto table = base::FieldTable<T>()
                                .Add("timeLastDay", &T::timeLastDay)
                                .Add("timeRadomBox", &T::timeRadomBox)
                                .Add("timeSupplyOpen", &T::timeSupplyOpen)
                                .Add("timeCoinDouble", &T::timeCoinDouble)
                                .Add("lastLoginDate", &T::lastLoginDate)
                                .Add("attDay", &T::attDay)
                                .Add("bAttRewarded", &T::bAttRewarded)
                                .Add("att30Day", &T::att30Day)
                                .Add("bAtt30Rewarded", &T::bAtt30Rewarded)
                                .Add("showHeroAdsCount", &T::showHeroAdsCount)
                                .Add("showWeaponAdsCount", &T::showWeaponAdsCount)
                                .Add("showRingAdsCount", &T::showRingAdsCount)
                                .Add("showGloveAdsCount", &T::showGloveAdsCount)
                                .Add("showShoeAdsCount", &T::showShoeAdsCount)
                                .Add("showBeltAdsCount", &T::showBeltAdsCount)
                                .Add("showBookAdsCount", &T::showBookAdsCount)
                                .Add("timeHeroAds", &T::timeHeroAds)
                                .Add("timeWeaponAds", &T::timeWeaponAds)
                                .Add("timeRingAds", &T::timeRingAds)
                                .Add("timeGloveAds", &T::timeGloveAds)
                                .Add("timeShoeAds", &T::timeShoeAds)
                                .Add("timeBeltAds", &T::timeBeltAds)
                                .Add("timeBookAds", &T::timeBookAds)
                                .Add("showBoostGoldCount", &T::showBoostGoldCount)
                                .Add("showBoostExpCount", &T::showBoostExpCount)
                                .Add("showBoostOreCount", &T::showBoostOreCount)
                                .Add("timeBoostGold", &T::timeBoostGold)
                                .Add("timeBoostExp", &T::timeBoostExp)
                                .Add("timeBoostOre", &T::timeBoostOre)
                                .Add("time30daysBoost", &T::time30daysBoost)
                                .Add("showFreeJewelCount", &T::showFreeJewelCount)
                                .Add("showFreeStoneCount", &T::showFreeStoneCount)
                                .Add("timeFreeJewel", &T::timeFreeJewel)
                                .Add("timeFreeStone", &T::timeFreeStone)
                                .Add("nextCoinRTime", &T::nextCoinRTime)
                                .Add("coinRCount", &T::coinRCount)
                                .Add("dungeonGoldEnterCount", &T::dungeonGoldEnterCount)
                                .Add("dungeonExpEnterCount", &T::dungeonExpEnterCount)
                                .Add("dungeonOreEnterCount", &T::dungeonOreEnterCount)
                                .Add("dungeonGoldAdCharge", &T::dungeonGoldAdCharge)
                                .Add("dungeonExpAdCharge", &T::dungeonExpAdCharge)
                                .Add("dungeonOreAdCharge", &T::dungeonOreAdCharge)
                                .Add("dungeonGoldJewelCharge", &T::dungeonGoldJewelCharge)
                                .Add("dungeonExpJewelCharge", &T::dungeonExpJewelCharge)
                                .Add("dungeonOreJewelCharge", &T::dungeonOreJewelCharge)
                                .Add("latWeekIndex", &T::latWeekIndex)
                                .Add("timeEvent", &T::timeEvent)
                                .Add("videoHistory", &T::videoHistory)
                                .Add("listTimeEvent", &T::listTimeEvent)
                                .Add("listEquipEventPack", &T::listEquipEventPack)
                                .Add("listAttainmentPack", &T::listAttainmentPack);
  return table;
}
