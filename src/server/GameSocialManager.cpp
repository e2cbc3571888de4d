/*
 * Runs one platform sign-in at a time and turns its outcome into a single callback. LoginToSocial
 * numbers the request, arms the time-out and then asks the platform; the editor, the platform and
 * the time-out all report through Complete. There request_ and onComplete_ together decide whether
 * an answer still counts.
 */
#include "server/GameSocialManager.h"

#include "base/Log.h"
#include "engine/Engine.h"
#include "platform/DeviceInfo.h"
#include "platform/GameServicesSignIn.h"

void GameSocialManager::Start() {
  // Default configuration, debug log off, the active social platform.
  platform::GameServicesSignIn::Current().Initialize();
}

void GameSocialManager::OnDestroy() {
  CancelTimeOut();
  onComplete_ = nullptr;
  SceneSingleton<GameSocialManager>::OnDestroy();
}

void GameSocialManager::CancelTimeOut() {
  if (!timeOut) return;
  if (engine::Engine* engine = GetEngine()) engine->CancelInvoke(timeOut);
  timeOut = {};
}

void GameSocialManager::LoginToSocial(LoginCallback onComplete) {
  if (onComplete_) base::Log::Warning("GameSocialManager: a new sign-in replaces the pending one");
  CancelTimeOut();
  onComplete_ = std::move(onComplete);
  // Both lambdas carry this number: if request 2 replaces request 1, a late answer to 1 fails the
  // comparison in Complete and cannot use up the callback of 2.
  uint64_t request = ++request_;
  engine::Ref<GameSocialManager> self(this);

  // Armed before the platform is asked, because the editor and already-authenticated paths
  // complete inside this call and Complete has to find the timer to cancel it.
  if (engine::Engine* engine = GetEngine()) {
    // Real time: the wait for the platform does not follow the game's time scale.
    timeOut = engine->Invoke(
        TIME_OUT_SEC,
        [self, request] {
          if (GameSocialManager* manager = self.Get()) {
            manager->timeOut = {};
            manager->Complete(request, std::nullopt, std::nullopt, "time-out");
          }
        },
        engine::TimeMode::Real, engine::Ref<engine::Object>(this));
  }

  if (platform::DeviceInfo::Runtime() == platform::RuntimeKind::Editor) {
    Complete(request, editorId, std::string(), "editor");
    return;
  }
  platform::GameServicesSignIn& signIn = platform::GameServicesSignIn::Current();
  if (signIn.IsAuthenticated()) {
    platform::SignInUser user = signIn.LocalUser();
    Complete(request, user.id, user.name, "already authenticated");
    return;
  }
  signIn.Authenticate([self, request](bool success) {
    GameSocialManager* manager = self.Get();
    if (!manager) return;  // the manager went with a restart; so did its caller
    if (!success) {
      manager->Complete(request, std::nullopt, std::nullopt, "refused");
      return;
    }
    platform::SignInUser user = platform::GameServicesSignIn::Current().LocalUser();
    manager->Complete(request, user.id, user.name, "platform");
  });
}

void GameSocialManager::Complete(uint64_t request, const std::optional<std::string>& id,
                                 const std::optional<std::string>& name, const char* how) {
  // The number rejects answers to replaced requests; the empty callback rejects a second answer to
  // the current one, such as a platform reply after the time-out.
  if (request != request_ || !onComplete_) {
    base::Log::Warning(std::string("GameSocialManager: late sign-in answer ignored (") + how + ")");
    return;
  }
  CancelTimeOut();
  // Taken out of the member before it is called, so a callback that starts another sign-in does
  // not have its new callback wiped.
  LoginCallback callback = std::move(onComplete_);
  onComplete_ = nullptr;
  if (id) {
    base::Log::Info(std::string("GameSocialManager: signed in (") + how + ")");
    callback(id, name, std::string(PLATFORM_NAME));
  } else {
    base::Log::Warning(std::string("GameSocialManager: sign-in failed (") + how + ")");
    callback(std::nullopt, std::nullopt, std::nullopt);
  }
}

void GameSocialManager::LogOut() { platform::GameServicesSignIn::Current().SignOut(); }
