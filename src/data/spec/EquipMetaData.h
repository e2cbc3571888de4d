/*
 * Stores prices as int64_t and stat values as float, each price or value followed by its
 * increment.
 */
#pragma once
// An equipment item: slot, rarity and grade, upgrade price, equipped and owned stats.
#include <cstdint>

#include "base/Json.h"
#include "data/spec/LocalizedMetaData.h"
#include "data/spec/SpecEnums.h"

class EquipMetaData : public LocalizedMetaData {
 public:
  eEquipType type{};
  float merge{};
  int32_t rarity{};
  int32_t grade{};
  int64_t cost{};
  int64_t incCost{};
  eEquipStatType equip_type{};
  float equip_value{};
  float equip_incValue{};
  // The owned stats are three separate groups rather than a list, so code that handles them has to
  // name each group in turn.
  eEquipStatType own_type_1{};
  float own_value_1{};
  float own_incValue_1{};
  eEquipStatType own_type_2{};
  float own_value_2{};
  float own_incValue_2{};
  eEquipStatType own_type_3{};
  float own_value_3{};
  float own_incValue_3{};
  int32_t max_level{};

  static const base::FieldTable<EquipMetaData>& JsonFields();
};
