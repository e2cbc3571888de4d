#pragma once
// Base of the spec rows that have an id. Ids of different tables are independent.
#include <cstdint>

#include "base/Json.h"

class GameMetaData {
 public:
  int32_t id{};

  // Adds the base fields to a derived row's field table.
  template <class T>
  static void AddFields(base::FieldTable<T>& table) {
    table.template Add<int32_t>("id", &T::id);
  }
};
