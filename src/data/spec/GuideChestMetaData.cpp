/*
 * Builds the table for a chest with fixed contents: up to five heroes and ten equipment items,
 * each place with its own JSON key.
 */
#include "data/spec/GuideChestMetaData.h"

const base::FieldTable<GuideChestMetaData>& GuideChestMetaData::JsonFields() {
  // The lambda runs once, on the first call, and the static table then serves every later call, so
  // the returned reference stays valid until the program ends.
  static const base::FieldTable<GuideChestMetaData> table = [] {
    base::FieldTable<GuideChestMetaData> t;
    LocalizedMetaData::AddFields(t);
    t.Add("hero_key_1", &GuideChestMetaData::hero_key_1);
    t.Add("hero_key_2", &GuideChestMetaData::hero_key_2);
    t.Add("hero_key_3", &GuideChestMetaData::hero_key_3);
    t.Add("hero_key_4", &GuideChestMetaData::hero_key_4);
    t.Add("hero_key_5", &GuideChestMetaData::hero_key_5);
    t.Add("equip_key_1", &GuideChestMetaData::equip_key_1);
    t.Add("equip_key_2", &GuideChestMetaData::equip_key_2);
    t.Add("equip_key_3", &GuideChestMetaData::equip_key_3);
    t.Add("equip_key_4", &GuideChestMetaData::equip_key_4);
    t.Add("equip_key_5", &GuideChestMetaData::equip_key_5);
    t.Add("equip_key_6", &GuideChestMetaData::equip_key_6);
    t.Add("equip_key_7", &GuideChestMetaData::equip_key_7);
    t.Add("equip_key_8", &GuideChestMetaData::equip_key_8);
    t.Add("equip_key_9", &GuideChestMetaData::equip_key_9);
    t.Add("equip_key_10", &GuideChestMetaData::equip_key_10);
    return t;
  }();
  return table;
}
