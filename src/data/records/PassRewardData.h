/*
 * Holds the claim state of one reward step.
 */
#pragma once
// One reward step of a pass event.
#include <cstdint>

#include "base/Json.h"

class PassRewardMetaData;

class PassRewardData {
 public:
  int32_t id = 0;
  // Two independent flags: claiming one side leaves the other open.
  bool normalRewarded = false;
  bool vipRewarded = false;

  PassRewardData() = default;
  explicit PassRewardData(int32_t _id);

  void UpdateSpecData();

  static const base::FieldTable<PassRewardData>& JsonFields();

 private:
  const PassRewardMetaData* metaData = nullptr;
};
