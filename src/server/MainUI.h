#pragma once
// The title scene's controller: takes the game from launch to the game scene.
//
// Flow: version check -> spec from the cache (same version, text still readable) or downloaded
// -> server configuration -> sign-in (the platform at once when a platform id is stored, else the
// two sign-in buttons) -> the player's data into the data manager -> version line and start
// button -> start (nickname first when the player has none) -> start-loading popup -> the game
// scene 0.3 s later.
//
// Failures: a failed version, spec, configuration, sign-in or data request opens the try-again
// popup, whose confirmation restarts the title with fresh managers; update required, maintenance
// and a locked account open their popups; a banned account opens the locked-account popup; a
// platform sign-in without an id shows the toast and the sign-in buttons.
//
// The screen itself is built by TitleScreen, which fills the fields below.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Ref.h"
#include "server/NetworkState.h"

namespace engine {
class Node;
class Text;
}  // namespace engine
struct AuthLoginInfo;
struct VersionInfo;

class MainUI : public engine::Component {
  ENGINE_COMPONENT(MainUI)

 public:
  static constexpr double MOVE_TO_GAME_DELAY = 0.3;
  static constexpr float CAMERA_MIN_X = 0.0f;
  static constexpr float CAMERA_MAX_X = 15.0f;
  static constexpr const char* GUEST_PLATFORM = "guest";

  engine::Ref<engine::Text> textVersion;
  engine::Ref<engine::Text> textStart;
  // Captions of the two sign-in buttons (built-in texts of the player's language).
  engine::Ref<engine::Text> textSocialLogin;
  engine::Ref<engine::Text> textGuestLogin;
  engine::Ref<engine::Node> goGoogleButton;
  engine::Ref<engine::Node> goGuestButton;
  engine::Ref<engine::Node> goStartButton;
  engine::Ref<engine::Node> goLogoKr;
  engine::Ref<engine::Node> goLogoEn;
  // The game's name shown from the first frame; the English logo takes its place.
  engine::Ref<engine::Node> goName;
  // The camera that pans across the backdrop (may be absent).
  engine::Ref<engine::Node> mainCamera;
  float direction = 1.0f;
  float speed = 0.3f;

  // Buttons.
  void OnClickSocialLogin();
  void OnClickGuestLogin();
  void OnClickMoveToGame();

  // Steps of the flow.
  void Init();
  void CheckVersion();
  void LoadSpecData();
  void ReadyToLogin();
  void SocialLogin();
  void GuestLogin(const std::string& guestID);
  void GetLobbyInfo();
  void ShowBanned(int32_t uid);
  void MoveToGame();
  void ShowHideLoginButton(bool _isShow);

  // "APP VER. <app>  REAL  |  SPEC VER. <spec>  |  UID. <uid>".
  static std::string VersionLine(const std::string& appVersion, int32_t specVersion, int32_t uid);
  // Destroys the keep-alive root (every manager under it) and loads the title scene.
  static void RestartGame();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  enum class LoginKind { Social, Guest };

  engine::Task StartSequence();
  void OnVersion(NetworkState state, const std::optional<VersionInfo>& info);
  // Installs `text` as the spec; false (logged) when it does not parse.
  bool InstallSpec(const std::string& text);
  void SendLogin(LoginKind kind, const std::string& id, const std::string& platform);
  void OnLogin(LoginKind kind, const std::string& id, NetworkState state, const std::optional<AuthLoginInfo>& info);
  void ShowTryAgain();
  // True (and a warning) while a sign-in or the data load is in flight.
  bool Busy() const;

  // The loading veil while the title waits for the server: shown when an answer takes longer
  // than WAITING_VEIL_DELAY (real seconds), hidden with the answer.
  static constexpr double WAITING_VEIL_DELAY = 0.5;
  void WaitForServer();
  void ServerAnswered();
  engine::DelayedCall showWaiting_;
  bool showsWaiting_ = false;
  bool isLoggingIn_ = false;
  bool isMovingToGame_ = false;
};
