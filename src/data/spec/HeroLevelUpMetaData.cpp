/*
 * Lists a hero level's JSON keys after the inherited id; the row derives from GameMetaData
 * directly and so has no name or description.
 */
#include "data/spec/HeroLevelUpMetaData.h"

const base::FieldTable<HeroLevelUpMetaData>& HeroLevelUpMetaData::JsonFields() {
  static const base::FieldTable<HeroLevelUpMetaData> table = [] {
    base::FieldTable<HeroLevelUpMetaData> t;
    GameMetaData::AddFields(t);
    t.Add("lv", &HeroLevelUpMetaData::lv);
    t.Add("min_star", &HeroLevelUpMetaData::min_star);
    t.Add("cost", &HeroLevelUpMetaData::cost);
    t.Add("multiple", &HeroLevelUpMetaData::multiple);
    return t;
  }();
  return table;
}
