#pragma once
// Reports the player's progress to the install-attribution service: one event per report, named
// by a token the service issued for this application (deployment settings). Nothing is sent in
// the editor, nor while no manager is registered.
#include <string>

#include "data/SceneSingleton.h"

namespace platform {
struct StoreProduct;
}

class AttributionManager : public SceneSingleton<AttributionManager> {
  ENGINE_COMPONENT(AttributionManager)

 public:
  // Names of the tokens in the deployment settings.
  static constexpr const char* EVENT_REVENUE_TOKEN_KEY = "attribution_revenue_token";
  static constexpr const char* EVENT_SESSION_TOKEN_KEY = "attribution_session_token";
  static constexpr const char* EVENT_D1_RETENTION_TOKEN_KEY = "attribution_d1_retention_token";
  static constexpr const char* EVENT_D7_RETENTION_TOKEN_KEY = "attribution_d7_retention_token";
  static constexpr const char* EVENT_AD_REWARD_COMPLETE_TOKEN_KEY = "attribution_ad_reward_complete_token";
  static constexpr const char* EVENT_TUTORIAL_COMPLETE_TOKEN_KEY = "attribution_tutorial_complete_token";
  static constexpr const char* EVENT_SHOP_VISIT_TOKEN_KEY = "attribution_shop_visit_token";
  static constexpr const char* EVENT_LOGIN_TOKEN_KEY = "attribution_login_token";

  // Revenue = the product's localised price as a number, with its currency; transaction id =
  // the receipt.
  static void ReportInAppPurchase(const platform::StoreProduct& product, const std::string& receipt);
  static void ReportSession();
  static void ReportD1Retention();
  static void ReportD7Retention();
  static void ReportAdRewardComplete();
  static void ReportTutorialComplete();
  static void ReportShopVisit();
  static void ReportLogin();

 private:
  static bool Usable();
  static void Send(const char* tokenKey);
};
