/*
 * Builds the key table of a star row, which has no base class, hence no AddFields call and no id.
 */
#include "data/spec/HeroStarMetaData.h"

const base::FieldTable<HeroStarMetaData>& HeroStarMetaData::JsonFields() {
  static const base::FieldTable<HeroStarMetaData> table = [] {
    base::FieldTable<HeroStarMetaData> t;
    t.Add("star", &HeroStarMetaData::star);
    // The four grade keys start with a capital letter, like their members.
    t.Add("Common", &HeroStarMetaData::Common);
    t.Add("Rare", &HeroStarMetaData::Rare);
    t.Add("Epic", &HeroStarMetaData::Epic);
    t.Add("Legendary", &HeroStarMetaData::Legendary);
    t.Add("cost", &HeroStarMetaData::cost);
    return t;
  }();
  return table;
}
