#pragma once
// A time-limited equipment offer that has been opened, inside the time record.
#include <cstdint>

#include "base/Json.h"

class TimePackage {
 public:
  int32_t id = 0;
  double endTime = 0;
  bool rewarded = false;

  static const base::FieldTable<TimePackage>& JsonFields();
};
