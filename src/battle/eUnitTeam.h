/*
 * Tells the two sides of a battle apart by number.
 */
#pragma once
#include <cstdint>

enum class eUnitTeam : int32_t { Ally = 0, Enemy = 1 };
