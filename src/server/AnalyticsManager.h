#pragma once
// Reports to the mobile analytics service: the player's uid as its user id once the data is
// loaded and the SDK's dependencies are available, and the guide-mission event. Push messages
// are only noted in the log (never a token's value). Nothing is sent in the editor.
#include <string>

#include "data/SceneSingleton.h"
#include "engine/Coroutine.h"

class AnalyticsManager : public SceneSingleton<AnalyticsManager> {
  ENGINE_COMPONENT(AnalyticsManager)

 public:
  bool defaultInstance = false;  // the SDK confirmed its dependencies

  static void LogGuideMissionEvent(int id);
  void OnTokenReceived(const std::string& token);
  void OnMessageReceived(const std::string& from);

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Task StartSequence();
};
