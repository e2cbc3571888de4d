/*
 * Names the JSON keys of a configuration row in a table that is built on the first call and shared
 * by later ones.
 */
#include "data/records/ConfigData.h"

const base::FieldTable<ConfigData>& ConfigData::JsonFields() {
  static const auto table = base::FieldTable<ConfigData>()
                                .Add("id", &ConfigData::id)
                                .Add("key", &ConfigData::key)
                                .Add("value", &ConfigData::value)
                                .Add("filter", &ConfigData::filter)
                                .Add("type", &ConfigData::type);
  return table;
}
