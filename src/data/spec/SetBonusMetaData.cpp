/*
 * Supplies the key table of a set bonus row. A row without bonus_type keeps number 0, which is
 * ATTACK_SPD, a real bonus type.
 */
#include "data/spec/SetBonusMetaData.h"

const base::FieldTable<SetBonusMetaData>& SetBonusMetaData::JsonFields() {
  static const base::FieldTable<SetBonusMetaData> table = [] {
    base::FieldTable<SetBonusMetaData> t;
    LocalizedMetaData::AddFields(t);
    t.Add("rarity", &SetBonusMetaData::rarity);
    t.Add("grade", &SetBonusMetaData::grade);
    t.Add("bonus_type", &SetBonusMetaData::bonus_type);
    t.Add("value", &SetBonusMetaData::value);
    t.Add("rwd", &SetBonusMetaData::rwd);
    return t;
  }();
  return table;
}
