/*
 * Names the status effects; UnitStatus starts only the BLEEDING one.
 */
#pragma once
#include <cstdint>

enum class eStatusEffectType : int32_t { NONE = 0, BLEEDING = 1 };
