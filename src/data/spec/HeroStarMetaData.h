#pragma once
// Experience per hero grade needed to go from `star` to the next star, and its price.
#include <cstdint>

#include "base/Json.h"

class HeroStarMetaData {
 public:
  int32_t star{};
  int32_t Common{};
  int32_t Rare{};
  int32_t Epic{};
  int32_t Legendary{};
  int64_t cost{};

  static const base::FieldTable<HeroStarMetaData>& JsonFields();
};
