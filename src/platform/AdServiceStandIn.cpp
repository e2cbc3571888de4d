/*
 * Plays the advertising SDK with flags. LoadRewarded and ShowRewarded just set them, and Pump
 * turns them into listener events, so a load must be answered before a show is accepted. One load
 * serves one show, as showing clears the loaded flag.
 */
#include "platform/AdServiceStandIn.h"

#include "base/Log.h"
#include "platform/ServiceSlot.h"

namespace platform {

AdService& AdService::Current() { return ServiceSlot<AdService, AdServiceStandIn>::Get(); }

std::unique_ptr<AdService> AdService::Install(std::unique_ptr<AdService> service) {
  return ServiceSlot<AdService, AdServiceStandIn>::Install(std::move(service));
}

void AdServiceStandIn::Initialize(std::function<void()> onDone) { onInitialized_ = std::move(onDone); }

void AdServiceStandIn::SetRewardedListener(const std::string& unitId, RewardedListener listener) {
  unitId_ = unitId;
  listener_ = std::move(listener);
}

// Two loads before a Pump count twice but give one event.
void AdServiceStandIn::LoadRewarded() {
  ++loads_;
  loading_ = true;
}

bool AdServiceStandIn::ShowRewarded() {
  if (showing_ || !loaded_) {
    ++refused_;
    base::Log::Warning(showing_ ? "ads (stand-in): an ad is showing already; the second show is refused"
                                : "ads (stand-in): no ad loaded to show");
    return false;
  }
  ++shows_;
  showing_ = true;
  loaded_ = false;
  base::Log::Info("ads (stand-in): showing a rewarded ad");
  return true;
}

void AdServiceStandIn::Pump() {
  if (auto done = std::move(onInitialized_)) {
    // A moved-from std::function has no specified state, so it is emptied before the call; an
    // Initialize made inside the callback then survives.
    onInitialized_ = nullptr;
    done();
  }
  if (loading_) {
    loading_ = false;
    loaded_ = outcome != Outcome::NotLoaded;
    auto& event = loaded_ ? listener_.onLoaded : listener_.onFailedToLoad;
    if (event) event();
  }
  if (showing_) {
    // Cleared before the callbacks, so a listener may load again from onClosed; the next Pump
    // answers that load.
    showing_ = false;
    if (outcome == Outcome::FailsToShow) {
      base::Log::Info("ads (stand-in): the rewarded ad failed to show");
      if (listener_.onFailedToShow) listener_.onFailedToShow();
      return;
    }
    if (outcome == Outcome::Completes && listener_.onEarnedReward) listener_.onEarnedReward();
    if (listener_.onClosed) listener_.onClosed();
  }
}

}  // namespace platform
