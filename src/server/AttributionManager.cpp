#include "server/AttributionManager.h"

#include <cctype>
#include <cstdlib>

#include "platform/AttributionService.h"
#include "platform/DeploymentSettings.h"
#include "platform/DeviceInfo.h"
#include "platform/StoreService.h"

namespace {

// The number in a price text such as "$1.99" or "1,200 ₩" (0 when there is none).
double PriceNumber(const std::string& text) {
  std::string digits;
  for (char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') digits += c;
  }
  return digits.empty() ? 0.0 : std::strtod(digits.c_str(), nullptr);
}

}  // namespace

bool AttributionManager::Usable() {
  return Instance() && platform::DeviceInfo::Runtime() != platform::RuntimeKind::Editor;
}

void AttributionManager::Send(const char* tokenKey) {
  if (!Usable()) return;
  platform::AttributionEvent event;
  event.token = platform::DeploymentSettings::Get(tokenKey);
  platform::AttributionService::Current().TrackEvent(event);
}

void AttributionManager::ReportInAppPurchase(const platform::StoreProduct& product, const std::string& receipt) {
  if (!Usable()) return;
  platform::AttributionEvent event;
  event.token = platform::DeploymentSettings::Get(EVENT_REVENUE_TOKEN_KEY);
  event.revenue = PriceNumber(product.localizedPrice);
  event.currency = product.isoCurrencyCode;
  event.transactionId = receipt;
  platform::AttributionService::Current().TrackEvent(event);
}

void AttributionManager::ReportSession() { Send(EVENT_SESSION_TOKEN_KEY); }
void AttributionManager::ReportD1Retention() { Send(EVENT_D1_RETENTION_TOKEN_KEY); }
void AttributionManager::ReportD7Retention() { Send(EVENT_D7_RETENTION_TOKEN_KEY); }
void AttributionManager::ReportAdRewardComplete() { Send(EVENT_AD_REWARD_COMPLETE_TOKEN_KEY); }
void AttributionManager::ReportTutorialComplete() { Send(EVENT_TUTORIAL_COMPLETE_TOKEN_KEY); }
void AttributionManager::ReportShopVisit() { Send(EVENT_SHOP_VISIT_TOKEN_KEY); }
void AttributionManager::ReportLogin() { Send(EVENT_LOGIN_TOKEN_KEY); }
