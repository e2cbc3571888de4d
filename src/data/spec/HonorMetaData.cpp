/*
 * Supplies the JSON keys of an honor line: the inherited keys, then its type, cost, cost
 * increment, stat increment and level cap.
 */
#include "data/spec/HonorMetaData.h"

const base::FieldTable<HonorMetaData>& HonorMetaData::JsonFields() {
  static const base::FieldTable<HonorMetaData> table = [] {
    base::FieldTable<HonorMetaData> t;
    LocalizedMetaData::AddFields(t);
    t.Add("honor_type", &HonorMetaData::honor_type);
    t.Add("base_cost", &HonorMetaData::base_cost);
    t.Add("inc_cost", &HonorMetaData::inc_cost);
    t.Add("stat_inc", &HonorMetaData::stat_inc);
    t.Add("maxLv", &HonorMetaData::maxLv);
    return t;
  }();
  return table;
}
