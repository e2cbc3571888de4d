/*
 * Wraps each event in a JSON body with the shared identity fields and sends it through QuilNetwork
 * without a callback. One ReporterState serves the whole process: Initialize fills it, Post reads
 * it for every body, and Reset puts it back to empty. The report methods and LogAction pass Usable
 * before they post.
 */
#include "server/QuilEvent.h"

#include <optional>

#include "base/Json.h"
#include "base/Log.h"
#include "platform/DeploymentSettings.h"
#include "platform/DeviceInfo.h"
#include "server/QuilNetwork.h"

namespace {

struct ReporterState {
  bool exists = false;
  std::optional<std::string> token;
  std::string uid;
};

ReporterState& State() {
  // Built on the first call, so it is ready however early the reporter is used.
  static ReporterState state;
  return state;
}

// BaseRequest and the event's own parameters, keys as the service reads them.
void Post(const std::string& eventName, base::Json params) {
  base::Json body = base::Json::object();
  body["token"] = State().token.value_or("");
  body["device_id"] = platform::DeviceInfo::DeviceId();
  body["custom_user_id"] = State().uid;
  body["event_name"] = eventName;
  // The application key and a purchase's receipt stay out of the log.
  base::Json logged = params;
  // The erase works on a copy, so the body still carries the receipt. Initialize and LogAction
  // pass plain text rather than an object, and text has no key to erase.
  if (logged.is_object()) logged.erase("receipt");
  base::Log::Info("QuilEvent: " + eventName + " " + base::WriteJson(logged));
  body["event_params"] = std::move(params);
  QuilNetwork::Post(QuilEvent::baseURL(), base::WriteJson(body), nullptr);
}

}  // namespace

std::string QuilEvent::baseURL() { return platform::DeploymentSettings::Get("event_service_url"); }

void QuilEvent::Initialize(const std::string& token, const std::string& uid) {
  // The state is filled before Post, which reads the token and uid from it.
  State().exists = true;
  State().token = token;
  State().uid = uid;
  Post("user_engagement", "");
}

bool QuilEvent::IsInitialized() { return State().exists; }

void QuilEvent::Reset() { State() = ReporterState{}; }

bool QuilEvent::Usable() {
  // An empty token still counts as present; only a missing one is refused.
  if (State().exists && State().token) return true;
  base::Log::Error("Initialize 를 먼저 수행하세요.");
  return false;
}

void QuilEvent::ReportProgress(int32_t step) {
  if (!Usable()) return;
  base::Json params = base::Json::object();
  params["step"] = step;
  Post("progress", std::move(params));
}

void QuilEvent::ReportAdImpression(AdType type) {
  if (!Usable()) return;
  base::Json params = base::Json::object();
  params["type"] = type == AdType::rewarded ? "rewarded" : "interstitial";
  Post("ad_impression", std::move(params));
}

void QuilEvent::ReportInAppPurchase(const std::string& order_id, const std::string& product_id,
                                    const std::string& currency_code, const std::string& currency_price,
                                    const std::string& receipt) {
  if (!Usable()) return;
  base::Json params = base::Json::object();
  params["order_id"] = order_id;
  params["product_id"] = product_id;
  params["currency_code"] = currency_code;
  params["currency_price"] = currency_price;
  params["receipt"] = receipt;
  Post("inapp_purchase", std::move(params));
}

void QuilEvent::LogAction(const std::string& actionName, const std::string& actionParam) {
  // The parameter travels as one JSON string: text that looks like JSON is not parsed into an
  // object.
  if (Usable()) Post(actionName, actionParam);
}
