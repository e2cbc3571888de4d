/*
 * Pairs the key own_key with an enum member, on top of the LocalizedMetaData fields.
 */
#include "data/spec/OwnMetaData.h"

const base::FieldTable<OwnMetaData>& OwnMetaData::JsonFields() {
  static const base::FieldTable<OwnMetaData> table = [] {
    base::FieldTable<OwnMetaData> t;
    LocalizedMetaData::AddFields(t);
    t.Add("own_key", &OwnMetaData::own_key);
    return t;
  }();
  return table;
}
