#pragma once
// One server configuration row: a key (a ConfigType member's name) and its value as text.
#include <cstdint>
#include <optional>
#include <string>

#include "base/Json.h"

class ConfigData {
 public:
  int32_t id = 0;
  std::optional<std::string> key;
  std::optional<std::string> value;
  std::optional<std::string> filter;
  std::optional<std::string> type;

  static const base::FieldTable<ConfigData>& JsonFields();
};
