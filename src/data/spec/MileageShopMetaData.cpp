/*
 * Sets out the JSON keys of a mileage shop item: unlock level, price, reward and daily count.
 */
#include "data/spec/MileageShopMetaData.h"

const base::FieldTable<MileageShopMetaData>& MileageShopMetaData::JsonFields() {
  static const base::FieldTable<MileageShopMetaData> table = [] {
    base::FieldTable<MileageShopMetaData> t;
    LocalizedMetaData::AddFields(t);
    t.Add("unlock_lv", &MileageShopMetaData::unlock_lv);
    t.Add("price", &MileageShopMetaData::price);
    t.Add("reward_type", &MileageShopMetaData::reward_type);
    t.Add("reward_key", &MileageShopMetaData::reward_key);
    // The quantity is keyed reward_amount, as in the attendance row, not reward_count as in
    // achievements and guide missions.
    t.Add("reward_amount", &MileageShopMetaData::reward_amount);
    t.Add("daily_count", &MileageShopMetaData::daily_count);
    return t;
  }();
  return table;
}
