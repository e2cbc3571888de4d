#pragma once
// The axis of a pager's pages.
#include <cstdint>

enum class SnapDirection : int32_t { Horizontal = 0, Vertical = 1 };
