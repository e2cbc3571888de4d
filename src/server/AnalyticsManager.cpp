/*
 * Connects the game to the analytics service. Start launches a coroutine that registers the push
 * listeners, waits for the player's data, then checks the SDK's dependencies and sets the user id;
 * Update pumps the service meanwhile.
 */
#include "server/AnalyticsManager.h"

#include "base/Log.h"
#include "data/DataManager.h"
#include "data/records/UserData.h"
#include "platform/AnalyticsService.h"
#include "platform/DeviceInfo.h"

namespace {
bool InEditor() { return platform::DeviceInfo::Runtime() == platform::RuntimeKind::Editor; }
}  // namespace

void AnalyticsManager::Start() { StartCoroutine(StartSequence()); }

void AnalyticsManager::Update() {
  platform::AnalyticsService::Current().Pump();
}

engine::Task AnalyticsManager::StartSequence() {
  engine::Ref<AnalyticsManager> self(this);
  // Registered before the wait, so push events that come while the data is still loading are
  // logged too.
  platform::AnalyticsService::Current().SetPushListeners(
      [self](const std::string& token) {
        if (self) self->OnTokenReceived(token);
      },
      [self](const std::string& from) {
        if (self) self->OnMessageReceived(from);
      });
  // The user id is taken from the loaded record, so the dependency check has to wait for it.
  co_await engine::WaitUntil{[] { return DataManager::IsDataLoaded(); }};
  if (InEditor()) co_return;
  platform::AnalyticsService::Current().CheckDependencies([self](const std::string& status) {
    AnalyticsManager* manager = self.Get();
    if (!manager) return;
    // Any other status leaves defaultInstance false and the user id unset.
    if (status != "available") {
      base::Log::Error("AnalyticsManager: the analytics dependencies are " + status);
      return;
    }
    manager->defaultInstance = true;
    if (const UserData* user = DataManager::User()) platform::AnalyticsService::Current().SetUserId(std::to_string(user->uid));
  });
}

void AnalyticsManager::LogGuideMissionEvent(int id) {
  if (InEditor()) return;
  platform::AnalyticsService::Current().LogEvent("GUIDE_MISSION", {{"id", std::to_string(id)}});
}

// The parameter stays unnamed so that the token cannot slip into the log.
void AnalyticsManager::OnTokenReceived(const std::string&) {
  base::Log::Info("AnalyticsManager: received a push registration token");
}

void AnalyticsManager::OnMessageReceived(const std::string& from) {
  base::Log::Info("Received a new message from: " + from);
}
