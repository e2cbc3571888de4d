/*
 * A plain record of two integers, zero by default, with its JSON field table.
 */
#pragma once
// A play-time reward.
#include <cstdint>

#include "base/Json.h"
#include "data/spec/GameMetaData.h"

class TimeEventMetaData : public GameMetaData {
 public:
  int32_t second{};
  int32_t reward_amount{};

  static const base::FieldTable<TimeEventMetaData>& JsonFields();
};
