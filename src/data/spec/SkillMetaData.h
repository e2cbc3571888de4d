/*
 * Row type with two float rates and integer mana and cool; a row without value_type reads as
 * NUMBER.
 */
#pragma once
// A hero skill.
#include <cstdint>

#include "base/Json.h"
#include "data/spec/LocalizedMetaData.h"
#include "data/spec/SpecEnums.h"

class SkillMetaData : public LocalizedMetaData {
 public:
  eValueType value_type{};
  int32_t mana{};
  float base_rate{};
  float inc_rate{};
  int32_t cool{};

  static const base::FieldTable<SkillMetaData>& JsonFields();
};
