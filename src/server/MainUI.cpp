/*
 * Drives the title as a chain of server requests in which each reply handler starts the next step.
 * The version, spec and configuration requests are bracketed by WaitForServer and ServerAnswered,
 * which show the loading popup only for slow answers; sign-in and the data load show it at once
 * and hold isLoggingIn_. That flag keeps a second sign-in out, as isMovingToGame_ does for a
 * second start. A failed request ends the chain in ShowTryAgain, which restarts from the title
 * instead of resuming at the failed step.
 */
#include "server/MainUI.h"

#include <cstdlib>
#include <utility>

#include "base/Log.h"
#include "data/DataManager.h"
#include "data/DontDestroyObject.h"
#include "data/GameManager.h"
#include "data/Language.h"
#include "data/LanguageID.h"
#include "data/LanguageManager.h"
#include "data/Pref.h"
#include "data/Preference.h"
#include "data/SoundManager.h"
#include "data/SpecDataManager.h"
#include "data/records/TimeData.h"
#include "data/records/UserData.h"
#include "engine/AudioToolkit.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "platform/DeploymentSettings.h"
#include "platform/DeviceInfo.h"
#include "platform/SocialAppEvents.h"
#include "popups/PopupManager.h"
#include "popups/PopupOpener.h"
#include "popups/ToastPop.h"
#include "server/AttributionManager.h"
#include "server/GameSocialManager.h"
#include "server/LobbyInfo.h"
#include "server/NetworkManager.h"
#include "server/QuilEvent.h"
#include "server/ServerResponse.h"

namespace {

// The in-house analytics service's key for this application (deployment settings).
std::string EventAppKey() { return platform::DeploymentSettings::Get("event_app_key"); }

LanguageManager* Lan() { return LanguageManager::Instance(); }


void SetActive(const engine::Ref<engine::Node>& node, bool active) {
  if (node) node->SetActive(active);
}

}  // namespace

// ---- lifecycle ------------------------------------------------------------------------------------

void MainUI::Awake() {
  // Both logos stay hidden until the lobby reply, since the player's language is read from the
  // user record loaded there.
  SetActive(goLogoKr, false);
  SetActive(goLogoEn, false);
  QuilEvent::Initialize(EventAppKey(), "");
}

void MainUI::Start() { StartCoroutine(StartSequence()); }

// The second wait holds back only the music: the requests begun by Init go on through their own
// callbacks.
engine::Task MainUI::StartSequence() {
  co_await engine::WaitUntil{[] { return engine::AudioToolkit::Current() != nullptr; }};
  Init();
  co_await engine::WaitUntil{[] { return DataManager::IsDataLoaded(); }};
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayTitleBgm();
}

void MainUI::Update() {
  if (!mainCamera) return;
  engine::Engine* engine = GetEngine();
  const float dt = engine ? engine->GetClock().DeltaTime() : 0.0f;
  engine::Vector3 position = mainCamera->GetPosition();
  // At the default speed of 0.3 a full crossing from 0 to 15 takes 50 s.
  position.x += direction * dt * speed;
  // The position is clamped and the direction set outright, not negated, so one long frame can
  // neither leave the camera outside the range nor make it flip back and forth at the edge.
  if (position.x < CAMERA_MIN_X) {
    position.x = CAMERA_MIN_X;
    direction = 1.0f;
  } else if (position.x > CAMERA_MAX_X) {
    position.x = CAMERA_MAX_X;
    direction = -1.0f;
  }
  mainCamera->SetPosition(position);
}

// ---- version and spec -----------------------------------------------------------------------------

void MainUI::Init() {
  ShowHideLoginButton(false);
  SetActive(goStartButton, false);
  if (LanguageManager* lan = Lan()) {
    if (textSocialLogin) lan->SetText(textSocialLogin.Get(), lan->GetGoogleLoginText());
    if (textGuestLogin) lan->SetText(textGuestLogin.Get(), lan->GetGuestLoginText());
  }
  platform::SocialAppEvents& appEvents = platform::SocialAppEvents::Current();
  appEvents.Init([] { platform::SocialAppEvents::Current().ActivateApp(); });
  CheckVersion();
}

void MainUI::CheckVersion() {
  NetworkManager* client = NetworkManager::Instance();
  if (!client) {
    base::Log::Error("Title: no server client");
    return;
  }
  WaitForServer();
  client->CheckVersion([this](NetworkState state, std::optional<VersionInfo> info) { OnVersion(state, info); });
}

void MainUI::OnVersion(NetworkState state, const std::optional<VersionInfo>& info) {
  ServerAnswered();
  if (state != NetworkState::NORMAL || !info) {
    base::Log::Error("Title: the version check failed");
    ShowTryAgain();
    return;
  }
  SpecDataManager* spec = SpecDataManager::Instance();
  // Has to come before either spec path: LoadSpecData takes the version it requests from the spec
  // manager, not from an argument.
  if (spec) spec->SetSpecVersion(info->spec_version);
  if (NetworkManager::ShowVersionStatusPopup(*info)) return;  // update, maintenance or locked

  const int32_t cachedVersion = Preference::LoadPreference(Pref::SPEC_VERSION, int32_t{0});
  const std::string cached = Preference::LoadPreference(Pref::SPEC_DATA, "");
  // Any difference triggers a download, not just a newer version: cached 42 against a server's 41
  // downloads 41. On a first launch the defaults, 0 and an empty text, lead here too.
  if (cachedVersion != info->spec_version || cached.empty()) {
    LoadSpecData();
    return;
  }
  if (!InstallSpec(cached)) {
    // A cache that no longer reads (a damaged file, an older format) is dropped, not trusted.
    base::Log::Warning("Title: the cached spec " + std::to_string(cachedVersion) + " does not parse; downloading it again");
    // With the text emptied, a stop before the new download finishes still sends the next launch
    // down the download path.
    Preference::SavePreference(Pref::SPEC_DATA, "");
    Preference::SavePreference(Pref::SPEC_VERSION, int32_t{0});
    LoadSpecData();
    return;
  }
  base::Log::Info("Title: spec " + std::to_string(cachedVersion) + " from the cache");
  ReadyToLogin();
}

void MainUI::WaitForServer() {
  engine::Engine* engine = GetEngine();
  if (engine == nullptr) return;
  // Only one handle is kept. An earlier delayed show that was merely overwritten could no longer
  // be cancelled and would raise the veil after its answer had come.
  engine->CancelInvoke(showWaiting_);
  // A quick answer shows nothing; a late one (a server that took the connection and is slow or
  // silent) shows the loading veil instead of a bare title. Real time: the title's clock may be
  // scaled.
  showWaiting_ = Invoke(
      WAITING_VEIL_DELAY,
      [this] {
        showsWaiting_ = true;
        PopupManager::Show(ePopupType::Loading, false);
      },
      engine::TimeMode::Real);
}

// Called first in the reply handlers, before a next step can start its own wait. An answer after
// 0.2 s cancels the pending show, so the veil never appears; one after 2 s finds showsWaiting_ set
// and hides it. Without that flag a quick answer would also hide a Loading popup that
// WaitForServer did not open.
void MainUI::ServerAnswered() {
  if (engine::Engine* engine = GetEngine()) engine->CancelInvoke(showWaiting_);
  if (!showsWaiting_) return;
  showsWaiting_ = false;
  PopupManager::Hide(ePopupType::Loading);
}

bool MainUI::InstallSpec(const std::string& text) {
  SpecDataManager* spec = SpecDataManager::Instance();
  if (!spec) {
    base::Log::Error("Title: no spec manager");
    return false;
  }
  return spec->Load(text);
}

void MainUI::LoadSpecData() {
  NetworkManager* client = NetworkManager::Instance();
  SpecDataManager* spec = SpecDataManager::Instance();
  if (!client || !spec) return;
  // Fixed at the time of the request, so the text is cached under the version it was asked for
  // even if the manager's version changes meanwhile.
  const int32_t version = spec->SpecVersion();
  WaitForServer();
  client->GetSpecData(version, [this, version](NetworkState state, std::optional<std::string> text) {
    ServerAnswered();
    // InstallSpec runs last in this test and before the cache is written, so a text that does not
    // parse never reaches the preferences.
    if (state != NetworkState::NORMAL || !text || !InstallSpec(*text)) {
      base::Log::Error("spec data error");
      ShowTryAgain();
      return;
    }
    // The text goes first: a stop between the two writes leaves a version that does not match
    // the text's, which only costs a download next time.
    Preference::SavePreference(Pref::SPEC_DATA, *text);
    Preference::SavePreference(Pref::SPEC_VERSION, version);
    base::Log::Info("Title: spec " + std::to_string(version) + " downloaded and cached");
    ReadyToLogin();
  });
}

// ---- configuration and sign-in --------------------------------------------------------------------

void MainUI::ReadyToLogin() {
  NetworkManager* client = NetworkManager::Instance();
  if (!client) return;
  WaitForServer();
  client->GetConfig([this](NetworkState state, std::optional<ServerConfig> config) {
    ServerAnswered();
    if (state != NetworkState::NORMAL || !config) {
      base::Log::Error("Title: the configuration request failed");
      ShowTryAgain();
      return;
    }
    if (DataManager* data = DataManager::Instance()) data->SetConfig(std::move(config->config));
    // Only the platform id signs in by itself. A returning guest has an empty one, because OnLogin
    // clears it, and therefore gets the buttons again.
    if (Preference::LoadPreference(Pref::SOCIAL_ID, "").empty()) {
      ShowHideLoginButton(true);
    } else {
      SocialLogin();
    }
  });
}

bool MainUI::Busy() const {
  if (!isLoggingIn_) return false;
  base::Log::Warning("Title: a sign-in is already under way");
  return true;
}

void MainUI::OnClickSocialLogin() {
  // Checked before the click sound, so a refused press stays silent. SocialLogin checks again
  // because ReadyToLogin calls it directly.
  if (Busy()) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
  SocialLogin();
}

void MainUI::SocialLogin() {
  if (Busy()) return;
  GameSocialManager* social = GameSocialManager::Instance();
  if (!social) {
    base::Log::Error("Title: no game-services sign-in");
    ShowHideLoginButton(true);
    return;
  }
  // The flag and the popup stay up through the platform sign-in and the server login that follows.
  // The failure branches lower both, since a flag left set would make Busy refuse further presses.
  isLoggingIn_ = true;
  PopupManager::Show(ePopupType::Loading, false);
  engine::Ref<MainUI> self(this);
  social->LoginToSocial([self](const std::optional<std::string>& id, const std::optional<std::string>&,
                               const std::optional<std::string>& platform) {
    MainUI* title = self.Get();
    if (!title) return;  // the title is gone (the game scene, or a restart)
    // An empty id counts as a failure too: stored as the platform id, it would read as no id at
    // the next launch.
    if (!id || id->empty()) {
      title->isLoggingIn_ = false;
      PopupManager::Hide(ePopupType::Loading);
      ToastPop::Show(LanguageID::MSG_FAIL_SOCIAL_LOGIN);
      // Without this the player who had a stored platform id would have nothing to press.
      title->ShowHideLoginButton(true);
      return;
    }
    title->SendLogin(LoginKind::Social, *id, platform.value_or(GameSocialManager::PLATFORM_NAME));
  });
}

void MainUI::OnClickGuestLogin() {
  if (Busy()) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
  GuestLogin(Preference::LoadGuestId());
}

void MainUI::GuestLogin(const std::string& guestID) {
  if (Busy()) return;
  isLoggingIn_ = true;
  PopupManager::Show(ePopupType::Loading, false);
  SendLogin(LoginKind::Guest, guestID, GUEST_PLATFORM);
}

void MainUI::SendLogin(LoginKind kind, const std::string& id, const std::string& platform) {
  NetworkManager* client = NetworkManager::Instance();
  if (!client) {
    isLoggingIn_ = false;
    PopupManager::Hide(ePopupType::Loading);
    return;
  }
  // The id is captured by value because the reply comes after this call has returned, and OnLogin
  // stores it only once the server has accepted it.
  client->AuthLogin(id, platform, [this, kind, id](NetworkState state, std::optional<AuthLoginInfo> info) {
    OnLogin(kind, id, state, info);
  });
}

void MainUI::OnLogin(LoginKind kind, const std::string& id, NetworkState state, const std::optional<AuthLoginInfo>& info) {
  PopupManager::Hide(ePopupType::Loading);
  if (state != NetworkState::NORMAL || !info) {
    isLoggingIn_ = false;
    base::Log::Error("Title: the sign-in failed");
    ShowTryAgain();
    return;
  }
  // Tested before the ids are saved, so a banned account leaves the stored ids as they were.
  if (info->isBanned == 1) {
    isLoggingIn_ = false;
    ShowBanned(info->uid);
    return;
  }
  // Signing in one way erases the other way's id, so the two are not kept side by side.
  // ReadyToLogin relies on this: a platform id left over from before a guest sign-in would start
  // the platform sign-in at the next launch.
  if (kind == LoginKind::Social) {
    Preference::SavePreference(Pref::SOCIAL_ID, id);
    Preference::SavePreference(Pref::GUEST_ID, "");
  } else {
    Preference::SavePreference(Pref::GUEST_ID, id);
    Preference::SavePreference(Pref::SOCIAL_ID, "");
  }
  ShowHideLoginButton(false);
  // isLoggingIn_ is still set here; it is cleared when the data reply arrives, so no second
  // sign-in can slip in between the two requests.
  GetLobbyInfo();
  AttributionManager::ReportLogin();
}

void MainUI::ShowBanned(int32_t uid) {
  // Neither callback refers to the title, and the uid is copied, so the popup does not depend on
  // this object staying alive.
  PopupOpener::ShowQuestion(
      Lan() ? Lan()->GetAccountLockedText() : std::string(), Lan() ? Lan()->GetContactUSText() : std::string(),
      [] { NetworkManager::QuitApplication(); },
      [uid] {
        if (GameManager* game = GameManager::Instance()) game->SendCSMail(uid);
      });
}

// ---- the player's data ----------------------------------------------------------------------------

void MainUI::GetLobbyInfo() {
  NetworkManager* client = NetworkManager::Instance();
  if (!client) return;
  isLoggingIn_ = true;
  PopupManager::Show(ePopupType::Loading, false);
  client->LobbyInfo([this](NetworkState state, std::optional<::LobbyInfo> info) {
    PopupManager::Hide(ePopupType::Loading);
    isLoggingIn_ = false;
    DataManager* data = DataManager::Instance();
    // The order matters: the pointer and the reply are tested before they are used, and
    // SetServerData runs only on a good reply. Its refusal ends in the same try-again popup as a
    // failed request.
    if (state != NetworkState::NORMAL || !info || !data || !data->SetServerData(*info)) {
      base::Log::Error("Title: the player's data did not load");
      ShowTryAgain();
      return;
    }
    Preference::SavePreference(Pref::EXIST_POST, info->existsPost);
    UserData* user = DataManager::User();
    const SpecDataManager* spec = SpecDataManager::Instance();
    if (textVersion) {
      textVersion->text = VersionLine(platform::DeviceInfo::AppVersion(), spec ? spec->SpecVersion() : 0, user ? user->uid : 0);
    }
    // Only the exact value "KR" counts as Korean; another language, or no user record, gives the
    // English logo and hides goName.
    const bool korean = user && user->lan == "KR";
    SetActive(goLogoKr, korean);
    SetActive(goLogoEn, !korean);
    SetActive(goName, korean);
    if (Lan() && textStart) Lan()->SetText(textStart.Get(), Lan()->GetStartText());
    if (DataManager::CheckUserProgress()) QuilEvent::ReportProgress(0);
    // In memory; it reaches the server with the next save of the time category.
    if (TimeData* time = DataManager::Time()) time->lastLoginDate = NetworkManager::UtcNow().ToString() + "Z";
    // Shown last, once the data manager has accepted the player's data that OnClickMoveToGame
    // reads.
    SetActive(goStartButton, true);
  });
}

// For example, "1.2", 42 and 7 give "APP VER. 1.2  REAL  |  SPEC VER. 42  |  UID. 7"; the caller
// passes 0 for a missing spec manager or user.
std::string MainUI::VersionLine(const std::string& appVersion, int32_t specVersion, int32_t uid) {
  return "APP VER. " + appVersion + "  REAL  |  SPEC VER. " + std::to_string(specVersion) + "  |  UID. " +
         std::to_string(uid);
}

// ---- start ----------------------------------------------------------------------------------------

void MainUI::OnClickMoveToGame() {
  if (isMovingToGame_) return;
  UserData* user = DataManager::User();
  if (!user) return;
  if (user->nickName.empty()) {
    engine::Ref<MainUI> self(this);
    // Runs when the popup reports back, by which time the title may be gone, hence the check
    // through self.
    PopupOpener::ShowNickName([self] {
      if (MainUI* title = self.Get()) title->MoveToGame();
    });
    return;
  }
  MoveToGame();
}

void MainUI::MoveToGame() {
  // Repeated here because the nickname popup's callback arrives without passing the check in
  // OnClickMoveToGame.
  if (isMovingToGame_) return;
  // Nothing in this class clears the flag again: once set, the move to the game is final for this
  // title.
  isMovingToGame_ = true;
  PopupManager::Show(ePopupType::StartLoading, false);
  SetActive(goStartButton, false);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
  engine::Engine* engine = GetEngine();
  Invoke(MOVE_TO_GAME_DELAY, [engine] { engine->LoadScene(1); }, engine::TimeMode::Real);
}

void MainUI::ShowHideLoginButton(bool _isShow) {
  SetActive(goGoogleButton, _isShow);
  SetActive(goGuestButton, _isShow);
}

// ---- try again ------------------------------------------------------------------------------------

void MainUI::ShowTryAgain() {
  // Without a language manager the popup still opens, with an empty message, so the restart stays
  // within reach.
  PopupOpener::ShowNotice(Lan() ? Lan()->GetTryAgainText() : std::string(), [] { RestartGame(); });
}

void MainUI::RestartGame() {
  DontDestroyObject* root = DontDestroyObject::Instance();
  // Fetched before Clear, which destroys the root it comes from. The scene is loaded only after
  // that, so the new title does not meet the old managers; without a root or an engine nothing is
  // cleared or loaded.
  engine::Engine* engine = root ? root->GetEngine() : nullptr;
  if (!engine) {
    base::Log::Error("Title: no keep-alive root to restart from");
    return;
  }
  base::Log::Info("Restarting at the title");
  root->Clear();
  engine->LoadScene(0);
}
