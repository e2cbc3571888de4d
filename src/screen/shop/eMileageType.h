#pragma once
// The rows of the mileage exchange, by the id of their MileageShop row.
#include <cstdint>

enum class eMileageType : int32_t {
  NONE = 0,
  GOLD = 1,
  SCROLL = 2,
  ORE = 3,
  STONE = 4,
  TORCH = 5,
  HERO_LEGEND = 6,
};
