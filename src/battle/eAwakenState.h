#pragma once
#include <cstdint>

// The party's awaken gauge.
enum class eAwakenState : int32_t { NONE = 0, COOLTIME = 1, READY = 2, ACTIVE = 3 };
