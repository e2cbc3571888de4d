/*
 * Keeps both cost numbers as int32_t, narrower than the int64_t prices of equipment items and hero
 * levels.
 */
#pragma once
// An honor line.
#include <cstdint>

#include "base/Json.h"
#include "data/spec/LocalizedMetaData.h"
#include "data/spec/SpecEnums.h"

class HonorMetaData : public LocalizedMetaData {
 public:
  eHonorType honor_type{};
  int32_t base_cost{};
  int32_t inc_cost{};
  float stat_inc{};
  int32_t maxLv{};

  static const base::FieldTable<HonorMetaData>& JsonFields();
};
