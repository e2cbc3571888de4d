#include "server/QuilEvent.h"

#include <optional>

#include "base/Log.h"

namespace {

struct ReporterState {
  bool exists = false;
  std::optional<std::string> token;
  std::string uid;
};

ReporterState& State() {
  static ReporterState state;
  return state;
}

void Report(const std::string& eventName, const std::string& params) {
  base::Log::Info("in-house event (logged, not sent): " + eventName +
                  (params.empty() ? std::string() : " " + params));
}

}  // namespace

void QuilEvent::Initialize(const std::string& token, const std::string& uid) {
  State().exists = true;
  State().token = token;
  State().uid = uid;
  Report("user_engagement", {});
}

bool QuilEvent::IsInitialized() { return State().exists; }

void QuilEvent::Reset() { State() = ReporterState{}; }

bool QuilEvent::Usable() {
  if (State().exists && State().token) return true;
  base::Log::Error("Initialize 를 먼저 수행하세요.");
  return false;
}

void QuilEvent::ReportProgress(int32_t step) {
  if (Usable()) Report("progress", "step=" + std::to_string(step));
}

void QuilEvent::ReportAdImpression(AdType type) {
  if (Usable()) Report("ad_impression", type == AdType::rewarded ? "type=rewarded" : "type=interstitial");
}

void QuilEvent::ReportInAppPurchase(const std::string& order_id, const std::string& product_id,
                                    const std::string& currency_code, const std::string& currency_price,
                                    const std::string& receipt) {
  (void)receipt;
  if (Usable()) {
    Report("inapp_purchase", "order_id=" + order_id + " product_id=" + product_id + " price=" +
                                 currency_price + " " + currency_code);
  }
}

void QuilEvent::LogAction(const std::string& actionName, const std::string& actionParam) {
  if (Usable()) Report(actionName, actionParam);
}
