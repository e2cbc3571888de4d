/*
 * Answers requests for an advertisement with a refusal, logging the readiness check once per run
 * and a play attempt each time.
 */
#include "screen/hud/RewardedAd.h"

#include "base/Log.h"

bool RewardedAd::IsReady() {
  static bool logged = false;
  if (logged) return false;
  logged = true;
  base::Log::Info("RewardedAd: no rewarded advertisement service in this build; none is ready");
  return false;
}

void RewardedAd::Play(std::function<void(bool)> onCallback) {
  (void)onCallback;
  base::Log::Info("RewardedAd: no rewarded advertisement service in this build; nothing plays");
}
