/*
 * Gives the JSON field table of a chest row, built on first use and kept until the program ends.
 */
#include "data/spec/ChestMetaData.h"

const base::FieldTable<ChestMetaData>& ChestMetaData::JsonFields() {
  static const base::FieldTable<ChestMetaData> table = [] {
    base::FieldTable<ChestMetaData> t;
    LocalizedMetaData::AddFields(t);
    t.Add("hero_count", &ChestMetaData::hero_count);
    t.Add("hero_1", &ChestMetaData::hero_1);
    t.Add("hero_2", &ChestMetaData::hero_2);
    t.Add("hero_3", &ChestMetaData::hero_3);
    // The numbers are part of the key and are not consecutive: hero_3 is followed by hero_5, and
    // the equip keys run from 3 to 7.
    t.Add("hero_5", &ChestMetaData::hero_5);
    t.Add("equip_type", &ChestMetaData::equip_type);
    t.Add("equip_count", &ChestMetaData::equip_count);
    t.Add("equip_3", &ChestMetaData::equip_3);
    t.Add("equip_4", &ChestMetaData::equip_4);
    t.Add("equip_5", &ChestMetaData::equip_5);
    t.Add("equip_6", &ChestMetaData::equip_6);
    t.Add("equip_7", &ChestMetaData::equip_7);
    t.Add("book", &ChestMetaData::book);
    return t;
  }();
  return table;
}
