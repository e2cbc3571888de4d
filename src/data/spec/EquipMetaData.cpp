/*
 * Spells out the JSON keys of an equipment row: slot, rarity and price, then one stat for the
 * equipped item and three for owning it.
 */
#include "data/spec/EquipMetaData.h"

const base::FieldTable<EquipMetaData>& EquipMetaData::JsonFields() {
  static const base::FieldTable<EquipMetaData> table = [] {
    base::FieldTable<EquipMetaData> t;
    LocalizedMetaData::AddFields(t);
    t.Add("type", &EquipMetaData::type);
    t.Add("merge", &EquipMetaData::merge);
    t.Add("rarity", &EquipMetaData::rarity);
    t.Add("grade", &EquipMetaData::grade);
    t.Add("cost", &EquipMetaData::cost);
    t.Add("incCost", &EquipMetaData::incCost);
    // Despite the similar names, type above is an eEquipType, the slot, while equip_type is an
    // eEquipStatType, the stat that equip_value belongs to.
    t.Add("equip_type", &EquipMetaData::equip_type);
    t.Add("equip_value", &EquipMetaData::equip_value);
    t.Add("equip_incValue", &EquipMetaData::equip_incValue);
    // Each owned stat is a group of type, value and incValue with the same number at the end.
    t.Add("own_type_1", &EquipMetaData::own_type_1);
    t.Add("own_value_1", &EquipMetaData::own_value_1);
    t.Add("own_incValue_1", &EquipMetaData::own_incValue_1);
    t.Add("own_type_2", &EquipMetaData::own_type_2);
    t.Add("own_value_2", &EquipMetaData::own_value_2);
    t.Add("own_incValue_2", &EquipMetaData::own_incValue_2);
    t.Add("own_type_3", &EquipMetaData::own_type_3);
    t.Add("own_value_3", &EquipMetaData::own_value_3);
    t.Add("own_incValue_3", &EquipMetaData::own_incValue_3);
    t.Add("max_level", &EquipMetaData::max_level);
    return t;
  }();
  return table;
}
