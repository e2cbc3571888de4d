#pragma once
// The materials a rune upgrade consumes within a level range (lv_min, lv_max].
#include <cstdint>

#include "base/Json.h"
#include "data/spec/LocalizedMetaData.h"

class RuneCostMetaData : public LocalizedMetaData {
 public:
  int32_t rune_id{};
  int32_t lv_min{};
  int32_t lv_max{};
  int32_t equip_1st{};
  int32_t equip_1st_value{};
  int32_t equip_2nd{};
  int32_t equip_2nd_value{};
  int32_t equip_3rd{};
  int32_t equip_3rd_value{};

  static const base::FieldTable<RuneCostMetaData>& JsonFields();
};
