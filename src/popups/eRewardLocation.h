#pragma once
// Where the rewards a reward popup shows came from (the summon kinds); NONE for everything else.
#include <cstdint>

enum class eRewardLocation : int32_t {
  NONE = 0,
  HERO_SUMMON = 1,
  WEAPON_SUMMON = 2,
  RING_SUMMON = 3,
  GLOVE_SUMMON = 4,
  SHOE_SUMMON = 5,
  BELT_SUMMON = 6,
  BOOK_SUMMON = 7,
};
