#pragma once
// Result of a game-server call.
enum class NetworkState {
  NONE = 0,
  NORMAL = 1,
  ERROR = 2,
  NEED_LOGIN = 3,
  DUPLICATED = 4,
  RANKING_EXCEPTION = 5,
};
