/*
 * Connects a hero row's JSON keys to its members: grade and growth, unit stats, possession bonus,
 * skill and odds.
 */
#include "data/spec/HeroMetaData.h"

const base::FieldTable<HeroMetaData>& HeroMetaData::JsonFields() {
  static const base::FieldTable<HeroMetaData> table = [] {
    base::FieldTable<HeroMetaData> t;
    LocalizedMetaData::AddFields(t);
    t.Add("grade", &HeroMetaData::grade);
    t.Add("init_lv", &HeroMetaData::init_lv);
    t.Add("spd", &HeroMetaData::spd);
    t.Add("base_rate", &HeroMetaData::base_rate);
    // Two key styles meet here: base_rate and own_inc use underscores, baseInc, atkSpd and
    // atkRange do not, and each key matches its member's spelling.
    t.Add("baseInc", &HeroMetaData::baseInc);
    t.Add("atkSpd", &HeroMetaData::atkSpd);
    t.Add("atkRange", &HeroMetaData::atkRange);
    t.Add("hp", &HeroMetaData::hp);
    t.Add("atk", &HeroMetaData::atk);
    t.Add("own_id", &HeroMetaData::own_id);
    t.Add("own_value", &HeroMetaData::own_value);
    t.Add("own_inc", &HeroMetaData::own_inc);
    t.Add("skill_id", &HeroMetaData::skill_id);
    t.Add("odds", &HeroMetaData::odds);
    return t;
  }();
  return table;
}
