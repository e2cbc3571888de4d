/*
 * Ties the price and reward keys of a shop row to members through one table shared by its callers.
 */
#include "data/spec/ShopMetaData.h"

const base::FieldTable<ShopMetaData>& ShopMetaData::JsonFields() {
  static const base::FieldTable<ShopMetaData> table = [] {
    base::FieldTable<ShopMetaData> t;
    LocalizedMetaData::AddFields(t);
    t.Add("price_type", &ShopMetaData::price_type);
    t.Add("price", &ShopMetaData::price);
    t.Add("reward_type", &ShopMetaData::reward_type);
    t.Add("reward_key", &ShopMetaData::reward_key);
    t.Add("reward_amount", &ShopMetaData::reward_amount);
    t.Add("bonus_rate", &ShopMetaData::bonus_rate);
    t.Add("bonus", &ShopMetaData::bonus);
    // Read as its own value; it is not computed here from reward_amount and bonus.
    t.Add("total_amount", &ShopMetaData::total_amount);
    t.Add("m_point", &ShopMetaData::m_point);
    return t;
  }();
  return table;
}
