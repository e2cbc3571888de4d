#pragma once
// The HUD's door to rewarded advertisements (the coin double and the coin bubble). Until the
// advertisement service is part of the game no advertisement is ever ready: IsReady answers
// false and Play refuses, both with a log line, and the callback is not called.
#include <functional>

class RewardedAd {
 public:
  static bool IsReady();
  static void Play(std::function<void(bool)> onCallback);
};
