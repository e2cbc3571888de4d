/*
 * Describes one mission by its type, a value, a reward and a state; the three enum members start
 * at their zero value.
 */
#pragma once
// A guide mission of the chain.
#include <cstdint>

#include "base/Json.h"
#include "data/spec/LocalizedMetaData.h"
#include "data/GuideMissionType.h"
#include "data/eRewardType.h"
#include "data/spec/SpecEnums.h"

class GuideMissionMetaData : public LocalizedMetaData {
 public:
  int32_t value{};
  GuideMissionType type{};
  eRewardType reward_type{};
  int32_t reward_key{};
  int32_t reward_count{};
  eGuideMissionState state{};

  static const base::FieldTable<GuideMissionMetaData>& JsonFields();
};
