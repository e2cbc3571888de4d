#pragma once
// Signs the player in to the platform's game services and hands the title scene the platform id,
// the display name and the platform tag "google". The platform's own sign-in is guarded by a
// time-out of ours.
//
// One sign-in at a time: a new request replaces the pending one (its callback is dropped and its
// time-out cancelled). A request is answered exactly once, by the platform or by the time-out,
// whichever comes first; the other is then ignored (logged), so the title never sees a failure
// followed by a success for the same press.
#include <functional>
#include <optional>
#include <string>

#include "data/SceneSingleton.h"
#include "engine/DelayedCalls.h"

class GameSocialManager : public SceneSingleton<GameSocialManager> {
  ENGINE_COMPONENT(GameSocialManager)

 public:
  // (id, display name, platform tag) on success; three absent values on failure or time-out.
  using LoginCallback = std::function<void(const std::optional<std::string>& id,
                                           const std::optional<std::string>& name,
                                           const std::optional<std::string>& platform)>;

  static constexpr const char* PLATFORM_NAME = "google";

  std::string editorId = "a10001";
  float TIME_OUT_SEC = 60.0f;
  engine::DelayedCall timeOut;

  void LoginToSocial(LoginCallback onComplete);
  void LogOut();

  // True while a sign-in waits for its answer.
  bool IsSigningIn() const { return static_cast<bool>(onComplete_); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Complete(uint64_t request, const std::optional<std::string>& id,
                const std::optional<std::string>& name, const char* how);
  void CancelTimeOut();

  LoginCallback onComplete_;
  uint64_t request_ = 0;
};
