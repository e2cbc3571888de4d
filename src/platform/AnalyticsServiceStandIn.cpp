/*
 * Records analytics calls in memory and holds the dependency check's callback until Pump answers
 * it. Push listeners are kept for the header's PushToken and PushMessage, which call them at once.
 */
#include "platform/AnalyticsServiceStandIn.h"

#include "base/Log.h"
#include "platform/ServiceSlot.h"

namespace platform {

AnalyticsService& AnalyticsService::Current() { return ServiceSlot<AnalyticsService, AnalyticsServiceStandIn>::Get(); }

std::unique_ptr<AnalyticsService> AnalyticsService::Install(std::unique_ptr<AnalyticsService> service) {
  return ServiceSlot<AnalyticsService, AnalyticsServiceStandIn>::Install(std::move(service));
}

// A second check before the Pump replaces the first, whose callback is then dropped.
void AnalyticsServiceStandIn::CheckDependencies(std::function<void(const std::string& status)> onDone) {
  pendingCheck_ = std::move(onDone);
}

void AnalyticsServiceStandIn::Pump() {
  if (auto done = std::move(pendingCheck_)) {
    // Emptied first so that a check started inside the callback waits for the next Pump.
    pendingCheck_ = nullptr;
    done(dependencyStatus);
  }
}

void AnalyticsServiceStandIn::LogEvent(const std::string& name, const Parameters& parameters) {
  base::Log::Info("analytics (stand-in): event " + name);
  events_.push_back({name, parameters});
}

void AnalyticsServiceStandIn::SetPushListeners(std::function<void(const std::string&)> onToken,
                                               std::function<void(const std::string&)> onMessage) {
  onToken_ = std::move(onToken);
  onMessage_ = std::move(onMessage);
}

}  // namespace platform
