#pragma once
// The social network's app-events service: initialised once, then ready, then told that the app
// was activated. The game reaches it through `Current()` (SocialAppEventsStandIn unless another
// is installed).
#include <functional>
#include <memory>

namespace platform {

class SocialAppEvents {
 public:
  virtual ~SocialAppEvents() = default;
  // Starts the service; `onInitComplete` (may be empty) runs on the main thread once it is ready.
  virtual void Init(std::function<void()> onInitComplete) = 0;
  virtual bool IsInitialized() const = 0;
  // Reports the app's activation (a launch or a return to the foreground).
  virtual void ActivateApp() = 0;

  static SocialAppEvents& Current();
  static std::unique_ptr<SocialAppEvents> Install(std::unique_ptr<SocialAppEvents> service);
};

}  // namespace platform
