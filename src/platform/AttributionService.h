#pragma once
// The install-attribution service: events named by a token the service issued for the app,
// optionally with revenue. The game reaches it through `Current()` (AttributionServiceStandIn
// unless another is installed).
#include <memory>
#include <optional>
#include <string>

namespace platform {

struct AttributionEvent {
  std::string token;               // 6 characters, issued by the service
  std::optional<double> revenue;   // with `currency`
  std::string currency;            // ISO 4217 code
  std::string transactionId;
};

class AttributionService {
 public:
  virtual ~AttributionService() = default;
  virtual void TrackEvent(const AttributionEvent& event) = 0;

  static AttributionService& Current();
  static std::unique_ptr<AttributionService> Install(std::unique_ptr<AttributionService> service);
};

}  // namespace platform
