/*
 * Lists the JSON keys of an awakening bonus: the inherited id and text keys, then its type and
 * rate.
 */
#include "data/spec/AwakenMetaData.h"

const base::FieldTable<AwakenMetaData>& AwakenMetaData::JsonFields() {
  static const base::FieldTable<AwakenMetaData> table = [] {
    base::FieldTable<AwakenMetaData> t;
    LocalizedMetaData::AddFields(t);
    t.Add("type", &AwakenMetaData::type);
    t.Add("rate", &AwakenMetaData::rate);
    return t;
  }();
  return table;
}
