#include "platform/SocialAppEventsStandIn.h"

#include "base/Log.h"
#include "platform/MainThreadPost.h"
#include "platform/ServiceSlot.h"

namespace platform {

SocialAppEvents& SocialAppEvents::Current() {
  return ServiceSlot<SocialAppEvents, SocialAppEventsStandIn>::Get();
}

std::unique_ptr<SocialAppEvents> SocialAppEvents::Install(std::unique_ptr<SocialAppEvents> service) {
  return ServiceSlot<SocialAppEvents, SocialAppEventsStandIn>::Install(std::move(service));
}

void SocialAppEventsStandIn::Init(std::function<void()> onInitComplete) {
  calls_.push_back("init");
  // The posted task may outlive this object, so it holds a weak reference and checks it before
  // touching `this`.
  std::weak_ptr<int> alive = alive_;
  MainThreadPost::After(0.0, [this, alive, onInitComplete = std::move(onInitComplete)] {
    if (alive.expired()) return;
    initialized_ = true;
    if (onInitComplete) onInitComplete();
  });
}

void SocialAppEventsStandIn::ActivateApp() {
  if (!initialized_) {
    calls_.push_back("activate (not ready)");
    base::Log::Warning("app events (stand-in): activation before the service is ready");
    return;
  }
  calls_.push_back("activate");
  ++activations_;
  base::Log::Info("app events (stand-in): app activated");
}

}  // namespace platform
