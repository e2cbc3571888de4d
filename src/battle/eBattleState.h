#pragma once
#include <cstdint>

// The flow of the running battle: readied, party walking, fighting, wave or battle over.
enum class eBattleState : int32_t { None = 0, Ready = 1, Move = 2, Battle = 3, End = 4 };
