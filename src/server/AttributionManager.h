#pragma once
// Reports the player's progress to the install-attribution service: one event per report, named
// by the token the service issued for this application. Nothing is sent in the editor, nor
// while no manager is registered. The sign-in, session and shop-visit reports are wired so far.
#include "data/SceneSingleton.h"

class AttributionManager : public SceneSingleton<AttributionManager> {
  ENGINE_COMPONENT(AttributionManager)

 public:
  // Tokens of the attribution account (its configuration, not secrets).
  static constexpr const char* EVENT_SESSION_TOKEN_KEY = "s3ss1n";
  static constexpr const char* EVENT_LOGIN_TOKEN_KEY = "l0g1nt";
  static constexpr const char* EVENT_SHOP_VISIT_TOKEN_KEY = "sh0pvt";

  // Each periodic version re-check of the server client.
  static void ReportSession();
  // A successful platform or guest sign-in at the title.
  static void ReportLogin();
  // Each opening of the lobby's shop tab.
  static void ReportShopVisit();

 private:
  static void Send(const char* token);
};
