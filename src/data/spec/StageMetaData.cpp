/*
 * Builds the table that pairs JSON keys with StageMetaData members, starting with the fields of
 * the localized base. The table is made on the first JsonFields call and the same one is returned
 * from then on.
 */
#include "data/spec/StageMetaData.h"

const base::FieldTable<StageMetaData>& StageMetaData::JsonFields() {
  // A function-local static is set up once, even when two threads make the first call together.
  static const base::FieldTable<StageMetaData> table = [] {
    base::FieldTable<StageMetaData> t;
    LocalizedMetaData::AddFields(t);
    // The key is its own literal, so renaming a member leaves the key unchanged.
    t.Add("stage_id", &StageMetaData::stage_id);
    t.Add("spawn_cnt", &StageMetaData::spawn_cnt);
    t.Add("wave", &StageMetaData::wave);
    t.Add("stage_rwd_chest", &StageMetaData::stage_rwd_chest);
    t.Add("stage_rwd_value", &StageMetaData::stage_rwd_value);
    t.Add("monster_pool_id", &StageMetaData::monster_pool_id);
    t.Add("boss_id", &StageMetaData::boss_id);
    t.Add("hp", &StageMetaData::hp);
    t.Add("boss_hp", &StageMetaData::boss_hp);
    t.Add("atk", &StageMetaData::atk);
    t.Add("boss_atk", &StageMetaData::boss_atk);
    t.Add("exp", &StageMetaData::exp);
    t.Add("gold", &StageMetaData::gold);
    t.Add("ore", &StageMetaData::ore);
    t.Add("equip_type", &StageMetaData::equip_type);
    t.Add("equip_rarity", &StageMetaData::equip_rarity);
    t.Add("equip_grade", &StageMetaData::equip_grade);
    t.Add("drop_rate", &StageMetaData::drop_rate);
    t.Add("bg_id", &StageMetaData::bg_id);
    t.Add("clear_rwd", &StageMetaData::clear_rwd);
    t.Add("boss_time", &StageMetaData::boss_time);
    return t;
  }();
  return table;
}
