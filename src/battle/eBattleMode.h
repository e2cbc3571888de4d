#pragma once
#include <cstdint>

// The kind of battle that runs in the game scene.
enum class eBattleMode : int32_t {
  None = 0,
  Intro = 1,
  Stage = 2,
  Boss = 3,
  Mission = 4,
  Promotion = 5,
  Dungeon = 6,
  Bandit = 7,
};
