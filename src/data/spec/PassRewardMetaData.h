/*
 * Row type carrying two separate rewards, each a type, key and count, for one value within a
 * set_id.
 */
#pragma once
// A step of a season pass.
#include <cstdint>

#include "base/Json.h"
#include "data/spec/GameMetaData.h"
#include "data/eRewardType.h"

class PassRewardMetaData : public GameMetaData {
 public:
  int32_t set_id{};
  int32_t last{};
  int32_t value{};
  // Holds the enum's number 0 when the key is absent from the row.
  eRewardType n_reward_type{};
  int32_t n_reward_key{};
  int32_t n_reward_count{};
  eRewardType v_reward_type{};
  int32_t v_reward_key{};
  int32_t v_reward_count{};

  static const base::FieldTable<PassRewardMetaData>& JsonFields();
};
