/*
 * Builds, on first use, the one shared table that pairs each JSON key of a mission row with the
 * member it fills.
 */
#include "data/spec/MissionMetaData.h"

const base::FieldTable<MissionMetaData>& MissionMetaData::JsonFields() {
  static const base::FieldTable<MissionMetaData> table = [] {
    base::FieldTable<MissionMetaData> t;
    // Inherited members go in through the base class; without this call their keys would be
    // unknown to the table and the spec reader would skip them.
    LocalizedMetaData::AddFields(t);
    t.Add("stage_id", &MissionMetaData::stage_id);
    t.Add("progress_id", &MissionMetaData::progress_id);
    t.Add("spawn_cnt", &MissionMetaData::spawn_cnt);
    t.Add("wave", &MissionMetaData::wave);
    t.Add("monster_pool_id", &MissionMetaData::monster_pool_id);
    t.Add("boss_id", &MissionMetaData::boss_id);
    t.Add("hp", &MissionMetaData::hp);
    t.Add("boss_hp", &MissionMetaData::boss_hp);
    t.Add("boss_atk", &MissionMetaData::boss_atk);
    t.Add("rwd_jewel", &MissionMetaData::rwd_jewel);
    t.Add("rwd_stone", &MissionMetaData::rwd_stone);
    t.Add("bg_id", &MissionMetaData::bg_id);
    t.Add("clear_time", &MissionMetaData::clear_time);
    return t;
  }();
  return table;
}
