#pragma once
// Reports the player's progress to the install-attribution service: one event per report, named
// by the token the service issued for this application. Nothing is sent in the editor, nor
// while no manager is registered. Only the sign-in and session reports are wired so far.
#include "data/SceneSingleton.h"

class AttributionManager : public SceneSingleton<AttributionManager> {
  ENGINE_COMPONENT(AttributionManager)

 public:
  // Tokens of the attribution account (its configuration, not secrets).
  static constexpr const char* EVENT_SESSION_TOKEN_KEY = "s3ss1n";
  static constexpr const char* EVENT_LOGIN_TOKEN_KEY = "l0g1nt";

  // Each periodic version re-check of the server client.
  static void ReportSession();
  // A successful platform or guest sign-in at the title.
  static void ReportLogin();

 private:
  static void Send(const char* token);
};
