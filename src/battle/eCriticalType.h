/*
 * Grades a hit from ordinary through critical to super critical.
 */
#pragma once
#include <cstdint>

enum class eCriticalType : int32_t { None = 0, Crit = 1, SuperCrit = 2 };
