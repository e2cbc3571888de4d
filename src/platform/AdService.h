#pragma once
// The mobile advertising SDK with mediation, as far as the game uses it: one rewarded unit that
// is loaded, shown, and reports whether the player earned the reward and when the ad closed, or
// that an accepted show failed (then no closed event follows).
// Events come later, on the main thread. The game reaches it through `Current()` (AdServiceStandIn
// unless another is installed).
#include <functional>
#include <memory>
#include <string>

namespace platform {

class AdService {
 public:
  struct RewardedListener {
    std::function<void()> onLoaded;
    std::function<void()> onFailedToLoad;
    std::function<void()> onEarnedReward;
    std::function<void()> onClosed;
    std::function<void()> onFailedToShow;
  };
  virtual ~AdService() = default;
  // `onDone` runs once the SDK is ready.
  virtual void Initialize(std::function<void()> onDone) = 0;
  virtual void SetRewardedListener(const std::string& unitId, RewardedListener listener) = 0;
  virtual void LoadRewarded() = 0;
  virtual bool IsRewardedLoaded() const = 0;
  // False when no ad is loaded or one is already showing (nothing is shown then).
  virtual bool ShowRewarded() = 0;

  // Delivers what waits for the main thread; the manager calls it once per frame.
  virtual void Pump() {}

  static AdService& Current();
  static std::unique_ptr<AdService> Install(std::unique_ptr<AdService> service);
};

}  // namespace platform
