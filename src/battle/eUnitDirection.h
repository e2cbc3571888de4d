#pragma once
#include <cstdint>

// Which way a unit faces: the x scale of its node.
enum class eUnitDirection : int32_t { None = 0, Left = -1, Right = 1 };
