#pragma once
// A hero: grade, growth of its attack rate, its unit stats and its possession bonus.
#include <cstdint>

#include "base/Json.h"
#include "data/spec/LocalizedMetaData.h"
#include "data/spec/SpecEnums.h"

class HeroMetaData : public LocalizedMetaData {
 public:
  eHeroGrade grade{};
  int32_t init_lv{};
  int32_t spd{};
  float base_rate{};
  float baseInc{};
  float atkSpd{};
  float atkRange{};
  int64_t hp{};
  int64_t atk{};
  int32_t own_id{};
  float own_value{};
  float own_inc{};
  int32_t skill_id{};
  int32_t odds{};

  static const base::FieldTable<HeroMetaData>& JsonFields();
};
