#pragma once
// Linux stand-in of the app-events service: becomes ready on the next frame and records what the
// game asked of it ("init", "activate"), so tests can read it. Activation before the service is
// ready is recorded as "activate (not ready)" and, like the SDK, has no effect.
#include <string>
#include <vector>

#include "platform/SocialAppEvents.h"

namespace platform {

class SocialAppEventsStandIn : public SocialAppEvents {
 public:
  void Init(std::function<void()> onInitComplete) override;
  bool IsInitialized() const override { return initialized_; }
  void ActivateApp() override;

  const std::vector<std::string>& Calls() const { return calls_; }
  int Activations() const { return activations_; }

 private:
  bool initialized_ = false;
  int activations_ = 0;
  std::vector<std::string> calls_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace platform
