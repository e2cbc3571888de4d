/*
 * Maps a rune's level range and three numbered cost pairs to members, one pair being equip_1st
 * with equip_1st_value.
 */
#include "data/spec/RuneCostMetaData.h"

const base::FieldTable<RuneCostMetaData>& RuneCostMetaData::JsonFields() {
  static const base::FieldTable<RuneCostMetaData> table = [] {
    base::FieldTable<RuneCostMetaData> t;
    LocalizedMetaData::AddFields(t);
    t.Add("rune_id", &RuneCostMetaData::rune_id);
    // The bounds are stored as read: nothing here checks that lv_min is below lv_max or that the
    // ranges of one rune_id meet.
    t.Add("lv_min", &RuneCostMetaData::lv_min);
    t.Add("lv_max", &RuneCostMetaData::lv_max);
    t.Add("equip_1st", &RuneCostMetaData::equip_1st);
    t.Add("equip_1st_value", &RuneCostMetaData::equip_1st_value);
    t.Add("equip_2nd", &RuneCostMetaData::equip_2nd);
    t.Add("equip_2nd_value", &RuneCostMetaData::equip_2nd_value);
    t.Add("equip_3rd", &RuneCostMetaData::equip_3rd);
    t.Add("equip_3rd_value", &RuneCostMetaData::equip_3rd_value);
    return t;
  }();
  return table;
}
