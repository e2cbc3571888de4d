#pragma once
// The chat's built-in channels; a member's name is the channel's name.
#include <cstdint>

enum class ChatDataType : int32_t { SYSTEM = 0, PUBLIC = 1, PRIVATE = 2 };
