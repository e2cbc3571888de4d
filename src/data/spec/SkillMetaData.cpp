/*
 * Builds the key table for skills on the first call; the language guarantees a single build even
 * when threads race for it.
 */
#include "data/spec/SkillMetaData.h"

const base::FieldTable<SkillMetaData>& SkillMetaData::JsonFields() {
  static const base::FieldTable<SkillMetaData> table = [] {
    base::FieldTable<SkillMetaData> t;
    LocalizedMetaData::AddFields(t);
    t.Add("value_type", &SkillMetaData::value_type);
    t.Add("mana", &SkillMetaData::mana);
    t.Add("base_rate", &SkillMetaData::base_rate);
    t.Add("inc_rate", &SkillMetaData::inc_rate);
    t.Add("cool", &SkillMetaData::cool);
    return t;
  }();
  return table;
}
