#pragma once
// The in-house event reporter. Until the event service client is built, this reporter has the
// same operations and writes each event to the log instead of posting it (the application key
// and purchase receipts are never logged).
#include <cstdint>
#include <string>

enum class AdType : int32_t { rewarded = 0, interstitial = 1 };

class QuilEvent {
 public:
  // "user_engagement"; sent on every call.
  static void Initialize(const std::string& token, const std::string& uid);
  static void ReportProgress(int32_t step);
  static void ReportAdImpression(AdType type);
  static void ReportInAppPurchase(const std::string& order_id, const std::string& product_id,
                                  const std::string& currency_code,
                                  const std::string& currency_price, const std::string& receipt);
  static void LogAction(const std::string& actionName, const std::string& actionParam);
  static void SetDonDestory() {}

  static bool IsInitialized();
  // Forgets the reporter (tests).
  static void Reset();

 private:
  static bool Usable();
};
