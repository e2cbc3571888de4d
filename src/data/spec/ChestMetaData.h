#pragma once
// A chest: how many heroes, equipment items and books an opening gives.
#include <cstdint>

#include "base/Json.h"
#include "data/spec/LocalizedMetaData.h"
#include "data/spec/SpecEnums.h"

class ChestMetaData : public LocalizedMetaData {
 public:
  int32_t hero_count{};
  int32_t hero_1{};
  int32_t hero_2{};
  int32_t hero_3{};
  int32_t hero_5{};
  eEquipType equip_type{};
  int32_t equip_count{};
  int32_t equip_3{};
  int32_t equip_4{};
  int32_t equip_5{};
  int32_t equip_6{};
  int32_t equip_7{};
  int32_t book{};

  static const base::FieldTable<ChestMetaData>& JsonFields();
};
