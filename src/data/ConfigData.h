#pragma once
// One server configuration row: a tuning value by key, as the "config" reply carries it. The rules
// read `key` (the name of a ConfigType member) and `value` (a number as text).
#include <cstdint>
#include <string>

#include "base/Json.h"

struct ConfigData {
  int32_t id = 0;
  std::string key;
  std::string value;
  std::string filter;
  std::string type;

  static const base::FieldTable<ConfigData>& JsonFields();
};
