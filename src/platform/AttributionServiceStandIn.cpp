/*
 * Keeps a copy of each tracked event in call order and logs one line for it.
 */
#include "platform/AttributionServiceStandIn.h"

#include "base/Log.h"
#include "platform/ServiceSlot.h"

namespace platform {

AttributionService& AttributionService::Current() {
  return ServiceSlot<AttributionService, AttributionServiceStandIn>::Get();
}

std::unique_ptr<AttributionService> AttributionService::Install(
    std::unique_ptr<AttributionService> service) {
  return ServiceSlot<AttributionService, AttributionServiceStandIn>::Install(std::move(service));
}

void AttributionServiceStandIn::TrackEvent(const AttributionEvent& event) {
  events_.push_back(event);
  std::string line = "attribution (stand-in): event " + event.token;
  // Tests for presence, not amount: a revenue of 0 still adds the currency, and the amount itself
  // stays out of the log.
  if (event.revenue) line += " with revenue in " + event.currency;
  base::Log::Info(line);
}

}  // namespace platform
