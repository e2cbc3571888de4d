#pragma once
// Promotion grades of the promotion mode.
#include <cstdint>

enum class ePromotionType : int32_t {
  NONE = -1,
  IRON = 0,
  BRONZE = 1,
  SILVER = 2,
  GOLD = 3,
  PLATINUM = 4,
  PLATINUM_1 = 5,
  PLATINUM_2 = 6,
  PLATINUM_3 = 7,
  PLATINUM_4 = 8,
  PLATINUM_5 = 9,
};
