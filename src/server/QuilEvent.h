#pragma once
// The in-house event reporter: small JSON events posted to the in-house event service (its
// address: the deployment setting "event_service_url"). Replies are ignored; reporting never
// changes the game. Reports before `Initialize` are refused with an error line.
#include <cstdint>
#include <string>

enum class AdType : int32_t { rewarded = 0, interstitial = 1 };

class QuilEvent {
 public:
  // Posts "user_engagement"; sent on every call.
  static void Initialize(const std::string& token, const std::string& uid);
  static void ReportProgress(int32_t step);
  static void ReportAdImpression(AdType type);
  static void ReportInAppPurchase(const std::string& order_id, const std::string& product_id,
                                  const std::string& currency_code, const std::string& currency_price,
                                  const std::string& receipt);
  static void LogAction(const std::string& actionName, const std::string& actionParam);
  // The reporter is not a scene object here: it lives for the whole run anyway.
  static void SetDonDestory() {}

  static std::string baseURL();
  static bool IsInitialized();
  // Forgets the reporter (tests).
  static void Reset();

 private:
  static bool Usable();
};
