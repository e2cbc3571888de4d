/*
 * Ties one intro enemy's JSON keys to its members through a table built on the first call.
 */
#include "data/spec/IntroStageMetaData.h"

const base::FieldTable<IntroStageMetaData>& IntroStageMetaData::JsonFields() {
  static const base::FieldTable<IntroStageMetaData> table = [] {
    base::FieldTable<IntroStageMetaData> t;
    LocalizedMetaData::AddFields(t);
    // A row has separate keys for a monster and a boss.
    t.Add("monster_id", &IntroStageMetaData::monster_id);
    t.Add("boss_id", &IntroStageMetaData::boss_id);
    t.Add("wave", &IntroStageMetaData::wave);
    t.Add("hp", &IntroStageMetaData::hp);
    t.Add("atk", &IntroStageMetaData::atk);
    t.Add("bg_id", &IntroStageMetaData::bg_id);
    return t;
  }();
  return table;
}
