/*
 * Registers only the inherited id and text keys, as the row adds no fields.
 */
#include "data/spec/BossMetaData.h"

const base::FieldTable<BossMetaData>& BossMetaData::JsonFields() {
  static const base::FieldTable<BossMetaData> table = [] {
    base::FieldTable<BossMetaData> t;
    LocalizedMetaData::AddFields(t);
    return t;
  }();
  return table;
}
