#pragma once
// Linux stand-in of the attribution service: records every event (tests read them) and logs its
// token; the transaction id (a store receipt) is never logged.
#include <vector>

#include "platform/AttributionService.h"

namespace platform {

class AttributionServiceStandIn : public AttributionService {
 public:
  void TrackEvent(const AttributionEvent& event) override;
  const std::vector<AttributionEvent>& Events() const { return events_; }

 private:
  std::vector<AttributionEvent> events_;
};

}  // namespace platform
