#pragma once
// Linux stand-in of the game-services sign-in. It answers from its settings, after a short delay
// on the engine's real time: the configured user, a refusal, or no answer at all (so the game's
// own time-out is what ends the wait). The app takes the settings from TAVRIN_SIGNIN:
//   "accept"            accept as "pc-" + the device id, named "Player"
//   "accept:ID[:NAME]"  accept as that id (and name)
//   "refuse"            refuse every sign-in
//   "silent"            never answer
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/GameServicesSignIn.h"

namespace platform {

class GameServicesSignInStandIn : public GameServicesSignIn {
 public:
  enum class Answer { Accept, Refuse, Silent };
  struct Settings {
    Answer answer = Answer::Accept;
    std::string playerId;  // empty: "pc-" + the device id
    std::string playerName = "Player";
    double delaySeconds = 0.5;
  };

  GameServicesSignInStandIn() = default;
  explicit GameServicesSignInStandIn(Settings settings) : settings_(std::move(settings)) {}

  // Absent for a text that is none of the forms above.
  static std::optional<Settings> ParseSettings(std::string_view text);

  void Initialize() override { initialized_ = true; }
  bool IsAuthenticated() const override { return user_.has_value(); }
  SignInUser LocalUser() const override { return user_.value_or(SignInUser{}); }
  void Authenticate(Callback onResult) override;
  void SignOut() override { user_.reset(); }

  void SetSettings(Settings settings) { settings_ = std::move(settings); }
  const Settings& GetSettings() const { return settings_; }
  bool Initialized() const { return initialized_; }
  int AuthenticateCount() const { return authenticateCount_; }

 private:
  Settings settings_;
  std::optional<SignInUser> user_;
  bool initialized_ = false;
  int authenticateCount_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace platform
