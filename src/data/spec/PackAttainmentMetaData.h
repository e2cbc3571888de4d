/*
 * Row type tying a reward type and amount to a package_id and an attainment value; it has no
 * reward key.
 */
#pragma once
// A reward of a stage-attainment package.
#include <cstdint>

#include "base/Json.h"
#include "data/spec/LocalizedMetaData.h"
#include "data/eRewardType.h"

class PackAttainmentMetaData : public LocalizedMetaData {
 public:
  int32_t package_id{};
  int32_t attainment{};
  eRewardType reward_type{};
  int32_t reward_amount{};

  static const base::FieldTable<PackAttainmentMetaData>& JsonFields();
};
