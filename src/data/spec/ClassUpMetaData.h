/*
 * Carries the battle stats and the class level of one row; atk and maxHp use base::Decimal, while
 * the rates, multiple and clear_time are float.
 */
#pragma once
// A promotion battle and the class level it reaches.
#include <cstdint>

#include "base/Json.h"
#include "base/Decimal.h"
#include "data/spec/LocalizedMetaData.h"

class ClassUpMetaData : public LocalizedMetaData {
 public:
  int32_t monster_id{};
  base::Decimal atk{};
  base::Decimal maxHp{};
  int32_t class_level{};
  float cri_rate{};
  float cri_power{};
  float multiple{};
  float clear_time{};
  int32_t bg_id{};
  int32_t recommend_stage{};

  static const base::FieldTable<ClassUpMetaData>& JsonFields();
};
