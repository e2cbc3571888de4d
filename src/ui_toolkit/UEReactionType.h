#pragma once
// How a toolkit button reacts to a press.
#include <cstdint>

enum class UEReactionType : int32_t { None = 0, Jelly = 1, Punch = 11 };
