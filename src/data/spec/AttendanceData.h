#pragma once
// One day of the attendance or the seven-day event.
#include <cstdint>

#include "base/Json.h"
#include "data/spec/GameMetaData.h"
#include "data/eRewardType.h"

class AttendanceData : public GameMetaData {
 public:
  int32_t day{};
  eRewardType reward_type{};
  int32_t reward_key{};
  int32_t reward_amount{};

  static const base::FieldTable<AttendanceData>& JsonFields();
};
