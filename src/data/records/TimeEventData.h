#pragma once
// One play-time event of the day, inside the time record.
#include <cstdint>

#include "base/Json.h"

class TimeEventMetaData;

class TimeEventData {
 public:
  int32_t id = 0;
  bool rewarded = false;

  TimeEventData() = default;
  explicit TimeEventData(int32_t _id);

  void UpdateSpecData();
  const TimeEventMetaData* MetaData() const { return metaData; }

  static const base::FieldTable<TimeEventData>& JsonFields();

 private:
  const TimeEventMetaData* metaData = nullptr;
};
