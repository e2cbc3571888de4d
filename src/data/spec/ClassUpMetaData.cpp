/*
 * Links a promotion battle's JSON keys to its members, with the inherited id and text keys first.
 */
#include "data/spec/ClassUpMetaData.h"

const base::FieldTable<ClassUpMetaData>& ClassUpMetaData::JsonFields() {
  static const base::FieldTable<ClassUpMetaData> table = [] {
    base::FieldTable<ClassUpMetaData> t;
    LocalizedMetaData::AddFields(t);
    t.Add("monster_id", &ClassUpMetaData::monster_id);
    t.Add("atk", &ClassUpMetaData::atk);
    // Health is keyed maxHp here, while the bandit and dungeon rows use hp, so the key lists can't
    // be copied between them.
    t.Add("maxHp", &ClassUpMetaData::maxHp);
    t.Add("class_level", &ClassUpMetaData::class_level);
    t.Add("cri_rate", &ClassUpMetaData::cri_rate);
    t.Add("cri_power", &ClassUpMetaData::cri_power);
    t.Add("multiple", &ClassUpMetaData::multiple);
    t.Add("clear_time", &ClassUpMetaData::clear_time);
    t.Add("bg_id", &ClassUpMetaData::bg_id);
    t.Add("recommend_stage", &ClassUpMetaData::recommend_stage);
    return t;
  }();
  return table;
}
