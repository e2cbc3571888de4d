#pragma once
// The lobby's tabs; None is no open tab.
#include <cstdint>

enum class eLobbyTabType : int32_t {
  None = -1,
  SHOP = 0,
  KNIGHTS = 1,
  TRAINING = 2,
  DUNGEON = 3,
  EQUIP = 4,
  RELIC = 5,
  SUMMON = 6,
};
