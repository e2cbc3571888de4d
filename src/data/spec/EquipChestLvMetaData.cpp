/*
 * Describes an equipment summon level for JSON: slot, level, the count range it covers and one
 * number for each of equip_1 to equip_7.
 */
#include "data/spec/EquipChestLvMetaData.h"

const base::FieldTable<EquipChestLvMetaData>& EquipChestLvMetaData::JsonFields() {
  static const base::FieldTable<EquipChestLvMetaData> table = [] {
    base::FieldTable<EquipChestLvMetaData> t;
    LocalizedMetaData::AddFields(t);
    t.Add("type", &EquipChestLvMetaData::type);
    t.Add("lv", &EquipChestLvMetaData::lv);
    // last is inclusive and exp exclusive: with last 10 and exp 30 the level covers counts 10 to
    // 29.
    t.Add("last", &EquipChestLvMetaData::last);
    t.Add("exp", &EquipChestLvMetaData::exp);
    t.Add("equip_1", &EquipChestLvMetaData::equip_1);
    t.Add("equip_2", &EquipChestLvMetaData::equip_2);
    t.Add("equip_3", &EquipChestLvMetaData::equip_3);
    t.Add("equip_4", &EquipChestLvMetaData::equip_4);
    t.Add("equip_5", &EquipChestLvMetaData::equip_5);
    t.Add("equip_6", &EquipChestLvMetaData::equip_6);
    t.Add("equip_7", &EquipChestLvMetaData::equip_7);
    return t;
  }();
  return table;
}
