#pragma once
// Linux stand-in of the analytics SDK: nothing is sent; it records the user id and the events
// (tests read them) and logs their names. The dependency check answers `dependencyStatus` on the
// next `Pump`. `Push*` plays a push event.
#include <functional>
#include <string>
#include <vector>

#include "platform/AnalyticsService.h"

namespace platform {

class AnalyticsServiceStandIn : public AnalyticsService {
 public:
  std::string dependencyStatus = "available";

  void CheckDependencies(std::function<void(const std::string& status)> onDone) override;
  void SetUserId(const std::string& id) override { userId_ = id; }
  void LogEvent(const std::string& name, const Parameters& parameters) override;
  void SetPushListeners(std::function<void(const std::string&)> onToken,
                        std::function<void(const std::string&)> onMessage) override;

  void Pump() override;
  void PushToken(const std::string& token) { if (onToken_) onToken_(token); }
  void PushMessage(const std::string& from) { if (onMessage_) onMessage_(from); }

  struct Event {
    std::string name;
    Parameters parameters;
  };
  const std::vector<Event>& Events() const { return events_; }
  const std::string& UserId() const { return userId_; }

 private:
  std::function<void(const std::string&)> pendingCheck_;
  std::function<void(const std::string&)> onToken_;
  std::function<void(const std::string&)> onMessage_;
  std::vector<Event> events_;
  std::string userId_;
};

}  // namespace platform
