#pragma once
// An equipment summon level of one slot: it holds the slot's summon count last <= n < exp.
#include <cstdint>

#include "base/Json.h"
#include "data/spec/LocalizedMetaData.h"
#include "data/spec/SpecEnums.h"

class EquipChestLvMetaData : public LocalizedMetaData {
 public:
  eEquipType type{};
  int32_t lv{};
  int64_t last{};
  int64_t exp{};
  int32_t equip_1{};
  int32_t equip_2{};
  int32_t equip_3{};
  int32_t equip_4{};
  int32_t equip_5{};
  int32_t equip_6{};
  int32_t equip_7{};

  static const base::FieldTable<EquipChestLvMetaData>& JsonFields();
};
