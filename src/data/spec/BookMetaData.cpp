/*
 * Ties a book row's JSON keys to its members; maxLv is spelled in camel case, unlike its two
 * neighbours.
 */
#include "data/spec/BookMetaData.h"

const base::FieldTable<BookMetaData>& BookMetaData::JsonFields() {
  static const base::FieldTable<BookMetaData> table = [] {
    base::FieldTable<BookMetaData> t;
    LocalizedMetaData::AddFields(t);
    t.Add("stat_inc", &BookMetaData::stat_inc);
    t.Add("rate_dec", &BookMetaData::rate_dec);
    t.Add("maxLv", &BookMetaData::maxLv);
    return t;
  }();
  return table;
}
