/*
 * Builds the table for the two rune members and the inherited ones; the key maxLv is in mixed
 * case, unlike stat_inc.
 */
#include "data/spec/RuneMetaData.h"

const base::FieldTable<RuneMetaData>& RuneMetaData::JsonFields() {
  static const base::FieldTable<RuneMetaData> table = [] {
    base::FieldTable<RuneMetaData> t;
    LocalizedMetaData::AddFields(t);
    t.Add("stat_inc", &RuneMetaData::stat_inc);
    t.Add("maxLv", &RuneMetaData::maxLv);
    return t;
  }();
  return table;
}
