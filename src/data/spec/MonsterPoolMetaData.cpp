/*
 * Maps the four monster keys, plus the GameMetaData ones, to members; a key absent from a row
 * leaves its member at 0.
 */
#include "data/spec/MonsterPoolMetaData.h"

const base::FieldTable<MonsterPoolMetaData>& MonsterPoolMetaData::JsonFields() {
  static const base::FieldTable<MonsterPoolMetaData> table = [] {
    base::FieldTable<MonsterPoolMetaData> t;
    GameMetaData::AddFields(t);
    t.Add("monster_1", &MonsterPoolMetaData::monster_1);
    t.Add("monster_2", &MonsterPoolMetaData::monster_2);
    t.Add("monster_3", &MonsterPoolMetaData::monster_3);
    t.Add("monster_4", &MonsterPoolMetaData::monster_4);
    return t;
  }();
  return table;
}
