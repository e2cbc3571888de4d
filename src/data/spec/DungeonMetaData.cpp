/*
 * Maps a dungeon level's JSON keys to its members for all dungeon types in one table; the row's
 * type field tells them apart.
 */
#include "data/spec/DungeonMetaData.h"

const base::FieldTable<DungeonMetaData>& DungeonMetaData::JsonFields() {
  static const base::FieldTable<DungeonMetaData> table = [] {
    base::FieldTable<DungeonMetaData> t;
    LocalizedMetaData::AddFields(t);
    t.Add("type", &DungeonMetaData::type);
    t.Add("stage_id", &DungeonMetaData::stage_id);
    t.Add("condition_id", &DungeonMetaData::condition_id);
    t.Add("spawn_cnt", &DungeonMetaData::spawn_cnt);
    t.Add("wave", &DungeonMetaData::wave);
    t.Add("monster_pool_id", &DungeonMetaData::monster_pool_id);
    t.Add("boss_id", &DungeonMetaData::boss_id);
    t.Add("hp", &DungeonMetaData::hp);
    t.Add("boss_hp", &DungeonMetaData::boss_hp);
    t.Add("boss_atk", &DungeonMetaData::boss_atk);
    t.Add("clear_time", &DungeonMetaData::clear_time);
    // The ordinary and the boss amounts have separate keys, and their types differ: exp is a
    // base::Decimal, while boss_exp, like gold and ore, is an int64_t.
    t.Add("exp", &DungeonMetaData::exp);
    t.Add("gold", &DungeonMetaData::gold);
    t.Add("ore", &DungeonMetaData::ore);
    t.Add("bg_id", &DungeonMetaData::bg_id);
    t.Add("boss_exp", &DungeonMetaData::boss_exp);
    t.Add("boss_gold", &DungeonMetaData::boss_gold);
    t.Add("boss_ore", &DungeonMetaData::boss_ore);
    return t;
  }();
  return table;
}
