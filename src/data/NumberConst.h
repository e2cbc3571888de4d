/*
 * Holds compile-time 32-bit limits and factors as static members, so no instance is needed to read
 * them.
 */
#pragma once
// Small game constants.
#include <cstdint>

class NumberConst {
 public:
  static constexpr int32_t MAX_SORTING_ORDER = 32767;
  static constexpr int32_t MONSTER_LOOP_COUNT = 30;
  static constexpr int32_t HERO_MAX_STAR = 15;
  static constexpr int32_t HERO_UPGRADE_COST_MULTIPLE = 10;
  static constexpr int32_t UPGRADE_SAVE_TIME = 1;
};
