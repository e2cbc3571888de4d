/*
 * Names a party level's JSON keys after the inherited id.
 */
#include "data/spec/LevelExpMetaData.h"

const base::FieldTable<LevelExpMetaData>& LevelExpMetaData::JsonFields() {
  static const base::FieldTable<LevelExpMetaData> table = [] {
    base::FieldTable<LevelExpMetaData> t;
    GameMetaData::AddFields(t);
    t.Add("lv", &LevelExpMetaData::lv);
    // Both bounds are base::Decimal; with last 100 and exp 250, an experience of 250 is already
    // past this level.
    t.Add("last", &LevelExpMetaData::last);
    t.Add("exp", &LevelExpMetaData::exp);
    t.Add("lvUp_point", &LevelExpMetaData::lvUp_point);
    t.Add("knights_cnt", &LevelExpMetaData::knights_cnt);
    return t;
  }();
  return table;
}
