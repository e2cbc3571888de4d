#pragma once
// The mobile analytics SDK with its push messaging: a dependency check, the user id, named
// events with text parameters, and the push token and message events. The game reaches it
// through `Current()` (AnalyticsServiceStandIn unless another is installed).
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class AnalyticsService {
 public:
  using Parameters = std::vector<std::pair<std::string, std::string>>;
  virtual ~AnalyticsService() = default;
  // `onDone(status)` runs later; "available" means the SDK can be used.
  virtual void CheckDependencies(std::function<void(const std::string& status)> onDone) = 0;
  virtual void SetUserId(const std::string& id) = 0;
  virtual void LogEvent(const std::string& name, const Parameters& parameters) = 0;
  // Push messaging: a registration token, and a message (its sender).
  virtual void SetPushListeners(std::function<void(const std::string& token)> onToken,
                                std::function<void(const std::string& from)> onMessage) = 0;

  // Delivers what waits for the main thread; the manager calls it once per frame.
  virtual void Pump() {}

  static AnalyticsService& Current();
  static std::unique_ptr<AnalyticsService> Install(std::unique_ptr<AnalyticsService> service);
};

}  // namespace platform
