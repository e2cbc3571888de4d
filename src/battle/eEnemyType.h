#pragma once
#include <cstdint>

// What an enemy-team unit is, as the kill reward reads it.
enum class eEnemyType : int32_t { Enemy = 0, Boss = 1, Chest = 2 };
