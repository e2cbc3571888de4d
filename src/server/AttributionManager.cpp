#include "server/AttributionManager.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

#include "platform/AttributionService.h"
#include "platform/DeploymentSettings.h"
#include "platform/DeviceInfo.h"
#include "platform/StoreService.h"

namespace {

// The number in a store's localised price text such as "$1.99", "1,200 ₩", "1.200,00 €" or
// "12 345,67 ₽" (0 when there is none). The text keeps its locale's separators: with both a dot
// and a comma the later one is the decimal mark; a single mark followed by exactly three digits
// groups thousands, any other single mark is the decimal one; a mark that repeats groups.
double PriceNumber(const std::string& text) {
  // The first run of digits with the marks and group spaces inside it.
  size_t begin = text.find_first_of("0123456789");
  if (begin == std::string::npos) return 0.0;
  std::string run;
  for (size_t i = begin; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (std::isdigit(c) || c == '.' || c == ',') {
      run += static_cast<char>(c);
    } else if (c == ' ' || c == '\'') {
      continue;  // a group space or apostrophe
    } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xA0) {
      ++i;  // a no-break space groups too
    } else if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
               static_cast<unsigned char>(text[i + 2]) == 0xAF) {
      i += 2;  // a narrow no-break space
    } else {
      break;
    }
  }
  while (!run.empty() && !std::isdigit(static_cast<unsigned char>(run.back()))) run.pop_back();
  const size_t lastDot = run.rfind('.');
  const size_t lastComma = run.rfind(',');
  char decimal = 0;
  if (lastDot != std::string::npos && lastComma != std::string::npos) {
    decimal = lastDot > lastComma ? '.' : ',';
  } else if (lastDot != std::string::npos || lastComma != std::string::npos) {
    const char mark = lastDot != std::string::npos ? '.' : ',';
    const size_t at = run.rfind(mark);
    const bool once = run.find(mark) == at;
    if (once && run.size() - at - 1 != 3) decimal = mark;
  }
  std::string plain;
  for (char c : run) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      plain += c;
    } else if (c == decimal) {
      plain += '.';
    }
  }
  double value = 0.0;
  std::from_chars(plain.data(), plain.data() + plain.size(), value);
  return value;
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
