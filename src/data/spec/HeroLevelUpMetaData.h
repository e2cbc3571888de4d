#pragma once
// A hero level and its health multiplier.
#include <cstdint>

#include "base/Json.h"
#include "data/spec/GameMetaData.h"

class HeroLevelUpMetaData : public GameMetaData {
 public:
  int32_t lv{};
  int32_t min_star{};
  int64_t cost{};
  float multiple{};

  static const base::FieldTable<HeroLevelUpMetaData>& JsonFields();
};
