/*
 * Binds the JSON keys of a bandit raid level to its members in one table shared by all callers.
 */
#include "data/spec/BanditMetaData.h"

const base::FieldTable<BanditMetaData>& BanditMetaData::JsonFields() {
  static const base::FieldTable<BanditMetaData> table = [] {
    base::FieldTable<BanditMetaData> t;
    GameMetaData::AddFields(t);
    t.Add("stage", &BanditMetaData::stage);
    t.Add("wave", &BanditMetaData::wave);
    t.Add("bandit_id", &BanditMetaData::bandit_id);
    // atk and hp bind to base::Decimal members, while the counts and times around them are
    // int32_t.
    t.Add("atk", &BanditMetaData::atk);
    t.Add("hp", &BanditMetaData::hp);
    t.Add("rwd_cnt", &BanditMetaData::rwd_cnt);
    t.Add("time", &BanditMetaData::time);
    t.Add("clear_time", &BanditMetaData::clear_time);
    t.Add("bandit_count", &BanditMetaData::bandit_count);
    return t;
  }();
  return table;
}
