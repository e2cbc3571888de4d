/*
 * Holds a row's quest id, target, level numbers and reward as plain values that start at zero,
 * with a shared field table for JSON.
 */
#pragma once
// A lifetime achievement with levels.
#include <cstdint>

#include "base/Json.h"
#include "data/spec/LocalizedMetaData.h"
#include "data/QuestID.h"
#include "data/eRewardType.h"

class AchievementMetaData : public LocalizedMetaData {
 public:
  QuestID qid{};
  int32_t target_key{};
  int32_t value{};
  int32_t value_inc{};
  int32_t max_level{};
  eRewardType reward_type{};
  int32_t reward_key{};
  int32_t reward_count{};

  static const base::FieldTable<AchievementMetaData>& JsonFields();
};
