/*
 * Plain row type whose fields start at zero and are filled by key through the table that
 * JsonFields returns.
 */
#pragma once
// A mileage shop row.
#include <cstdint>

#include "base/Json.h"
#include "data/spec/LocalizedMetaData.h"
#include "data/eRewardType.h"

class MileageShopMetaData : public LocalizedMetaData {
 public:
  int32_t unlock_lv{};
  int32_t price{};
  eRewardType reward_type{};
  int32_t reward_key{};
  int64_t reward_amount{};
  int32_t daily_count{};

  static const base::FieldTable<MileageShopMetaData>& JsonFields();
};
