/*
 * Registers the JSON keys of a hero summon level.
 */
#include "data/spec/HeroChestLvMetaData.h"

const base::FieldTable<HeroChestLvMetaData>& HeroChestLvMetaData::JsonFields() {
  static const base::FieldTable<HeroChestLvMetaData> table = [] {
    base::FieldTable<HeroChestLvMetaData> t;
    LocalizedMetaData::AddFields(t);
    t.Add("lv", &HeroChestLvMetaData::lv);
    t.Add("last", &HeroChestLvMetaData::last);
    t.Add("exp", &HeroChestLvMetaData::exp);
    // There is no hero_4, in this row or in the chest row, so the numbers can't be treated as a
    // plain run from 1 to 5.
    t.Add("hero_1", &HeroChestLvMetaData::hero_1);
    t.Add("hero_2", &HeroChestLvMetaData::hero_2);
    t.Add("hero_3", &HeroChestLvMetaData::hero_3);
    t.Add("hero_5", &HeroChestLvMetaData::hero_5);
    return t;
  }();
  return table;
}
