/*
 * Supplies the key-to-member table for attainment rewards, built once and then shared by
 * reference.
 */
#include "data/spec/PackAttainmentMetaData.h"

const base::FieldTable<PackAttainmentMetaData>& PackAttainmentMetaData::JsonFields() {
  static const base::FieldTable<PackAttainmentMetaData> table = [] {
    base::FieldTable<PackAttainmentMetaData> t;
    LocalizedMetaData::AddFields(t);
    t.Add("package_id", &PackAttainmentMetaData::package_id);
    t.Add("attainment", &PackAttainmentMetaData::attainment);
    // An enum member is registered the same way as the integers, because the member pointer
    // carries the type.
    t.Add("reward_type", &PackAttainmentMetaData::reward_type);
    t.Add("reward_amount", &PackAttainmentMetaData::reward_amount);
    return t;
  }();
  return table;
}
