/*
 * Turns game calls into JSON posts and their replies into typed callbacks: Post adds the token and
 * the lifetime guard, and a few helpers judge the envelope. AuthLogin has to succeed before the
 * calls made for a player, because it stores the uid and token they send. Update drives three
 * timers for version, reachability and mailbox, and a resume or a returning network refreshes the
 * clock and sends held saves again. The clock offset is static, so it is shared by the time
 * functions and outlives a single client.
 */
#include "server/NetworkManager.h"

#include <charconv>
#include <cstdlib>
#include <utility>

#include "base/Log.h"
#include "base/Format.h"
#include "data/DataManager.h"
#include "data/DontDestroyObject.h"
#include "data/LanguageManager.h"
#include "data/Pref.h"
#include "data/Preference.h"
#include "data/SpecDataManager.h"
#include "data/StringConst.h"
#include "data/Util.h"
#include "data/records/TimeData.h"
#include "data/records/UserData.h"
#include "engine/Engine.h"
#include "platform/AppControl.h"
#include "platform/NetworkReachability.h"
#include "platform/UrlOpener.h"
#include "popups/PopupOpener.h"
#include "screen/lobby/LobbyTop.h"
#include "screen/lobby/LobbyUI.h"
#include "server/AttributionManager.h"
#include "server/MainUI.h"
#include "server/RESTfulApi.h"

namespace {

// A variable that is set but empty counts as unset and gives the fallback.
std::string FromEnvironment(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::string(value) : std::string(fallback);
}

// The character after the host has to be a colon, a slash or the end of the text. A longer host
// name that merely begins with "localhost" is therefore not taken for this machine.
bool IsLoopbackHttp(const std::string& address) {
  for (const char* prefix : {"http://127.0.0.1", "http://localhost", "http://[::1]"}) {
    std::string p(prefix);
    if (address.compare(0, p.size(), p) == 0 &&
        (address.size() == p.size() || address[p.size()] == ':' || address[p.size()] == '/')) {
      return true;
    }
  }
  return false;
}

// This only logs; the address is used either way. Searching backwards from position 0 makes rfind
// a plain prefix test.
void WarnWhenUnencrypted(const std::string& address, const char* what) {
  if (address.rfind("https://", 0) == 0 || IsLoopbackHttp(address)) return;
  base::Log::Warning(std::string("NetworkManager: the ") + what + " address " + address +
                     " is not HTTPS; sign-in tokens would cross the network unencrypted");
}

// Reads a reply envelope of kind R. Log lines name the path and the fault, never the reply's text
// (replies to the player's calls carry the player's data).
template <class R>
std::optional<R> ParseReply(const std::string& path, const std::optional<std::string>& text) {
  // Parsing has two stages so that the log can tell text that is not JSON from JSON whose fields
  // do not fit R. An absent text is reported like the first kind.
  base::Json json;
  if (!text || !base::ParseJson(*text, json)) {
    base::Log::Error("NetworkManager: " + path + ": the reply is not JSON");
    return std::nullopt;
  }
  R reply;
  std::string error;
  if (!base::FromJson(json, reply, &error)) {
    base::Log::Error("NetworkManager: " + path + ": unreadable reply (" + error + ")");
    return std::nullopt;
  }
  return reply;
}

// For the calls that succeed only with code 200 and `data`.
template <class T>
std::optional<T> SuccessData(const std::string& path, const std::optional<std::string>& text) {
  // The checks run from the outside in: readable envelope, then code, then data. Each failure logs
  // its own line and ends as nullopt, so callers need no further logging.
  auto reply = ParseReply<DataResponse<T>>(path, text);
  if (!reply) return std::nullopt;
  if (reply->code != ResponseBase::CODE_SUCCESS) {
    base::Log::Error("NetworkManager: " + path + ": code " + std::to_string(reply->code));
    return std::nullopt;
  }
  if (!reply->data) {
    base::Log::Error("NetworkManager: " + path + ": the reply has no data");
    return std::nullopt;
  }
  return std::move(reply->data);
}

// Ties the state to the record: NORMAL comes with a value and ERROR without one, so a receiver of
// this answer may read the record once it has seen NORMAL.
template <class T>
void Answer(const NetworkManager::ResultCallback<T>& onResult, std::optional<T> data) {
  if (!onResult) return;
  if (data) {
    onResult(NetworkState::NORMAL, std::move(data));
  } else {
    onResult(NetworkState::ERROR, std::nullopt);
  }
}

// A failed request carries its HTTP status as text. "503" gives 503; an absent or empty text, or
// "503x", gives 0.
int32_t StatusOf(const std::optional<std::string>& text) {
  if (!text) return 0;
  int32_t status = 0;
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), status);
  // from_chars stops at the first character that is no digit and still reports success, so the end
  // position has to be compared too.
  if (ec != std::errc() || end != text->data() + text->size()) return 0;
  return status;
}

}  // namespace

const base::DateTime NetworkManager::Jan1st1970 = base::DateTime::UnixEpoch();
// Static, so a restart that makes a new client goes on with the last known offset until the next
// clock reply.
int64_t NetworkManager::gapSecond = 0;

NetworkManager::NetworkManager()
    : server_REAL(FromEnvironment("TAVRIN_SERVER", DEFAULT_SERVER)),
      cdn_REAL(FromEnvironment("TAVRIN_CDN", DEFAULT_CDN)),
      self_(std::make_shared<NetworkManager*>(this)) {
  // Only the game server's address is checked, since the spec download is sent without a token.
  WarnWhenUnencrypted(server_REAL, "game server");
}

NetworkManager::~NetworkManager() = default;

void NetworkManager::Awake() {
  SceneSingleton::Awake();
  engine::Engine* engine = GetEngine();
  createdAfterStartUp = engine && engine->GetClock().FrameCount() > 0;
  // Another client may already hold the singleton slot; a client that is not the registered one
  // leaves its providers unset.
  if (Instance() != this) return;
  // The user is looked up at each call rather than captured, so the record may be loaded or
  // replaced later. Until it exists the language is an empty string, and a rank that arrives is
  // dropped.
  SetPlayerLanguageProvider([] {
    UserData* user = DataManager::User();
    return user ? user->lan : std::string();
  });
  SetRankReceiver([](int32_t rank) {
    if (UserData* user = DataManager::User()) user->rank = rank;
  });
}

// The resumeSeen test avoids a second refresh when a resume reached this client between its
// creation and its start.
void NetworkManager::Start() {
  // The platform's start-up resume came before this (app events run before Start), unless this
  // client was made later: then the clock is refreshed here, as at a resume.
  if (createdAfterStartUp && !resumeSeen && Instance() == this) UpdateNetwork();
}

void NetworkManager::OnDestroy() {
  // Dropping the only strong reference here makes the replies still under way expire from this
  // point on, before the object itself is freed.
  self_.reset();
  SceneSingleton::OnDestroy();
}

// Endpoint paths are appended with no separator, so the address has to end with a slash, as the
// default does. Requests already sent keep the old address.
void NetworkManager::SetServerAddress(std::string address) {
  server_REAL = std::move(address);
  WarnWhenUnencrypted(server_REAL, "game server");
}

void NetworkManager::SetCdnAddress(std::string addressFormat) { cdn_REAL = std::move(addressFormat); }

void NetworkManager::SetPlayerLanguageProvider(std::function<std::string()> provider) {
  languageProvider_ = std::move(provider);
}

void NetworkManager::SetRankReceiver(std::function<void(int32_t)> receiver) { rankReceiver_ = std::move(receiver); }

// ---- transport ----------------------------------------------------------------------------------

NetworkManager::Reply NetworkManager::Guarded(Reply onReply) {
  // The lambda holds a weak reference instead of `this`. Because it is tested before onReply runs,
  // the endpoint callbacks wrapped here can capture a plain `this`; a callback handed to a request
  // by another way would lose that protection.
  std::weak_ptr<NetworkManager*> alive = self_;
  return [alive, onReply = std::move(onReply)](bool success, std::optional<std::string> text) {
    if (alive.expired()) {
      base::Log::Info("NetworkManager: a reply arrived after its client was gone; dropped");
      return;
    }
    onReply(success, std::move(text));
  };
}

void NetworkManager::Post(const std::string& path, bool withToken, std::string body, Reply onReply) {
  if (withToken) {
    // The 401 handling runs before the caller's own callback, which still receives the failure.
    // Calls without a token skip this, so a 401 on "auth/login" does not count as a lost sign-in.
    onReply = [this, onReply = std::move(onReply)](bool success, std::optional<std::string> text) {
      if (!success && text == "401") OnSignInLost();
      onReply(success, std::move(text));
    };
  }
  // Before sign-in the token is absent, and a call that asks for it is sent without one. The token
  // is read at sending time, so a later sign-in does not change a request under way.
  RESTfulApi::Post(server_REAL + path, withToken ? token : std::nullopt, std::move(body), Guarded(std::move(onReply)));
}

void NetworkManager::OnSignInLost() {
  if (signInLost) return;
  // Set before the popup and before the data check below, so several calls failing together with
  // 401 lead to one notice at most.
  signInLost = true;
  base::Log::Error("NetworkManager: the server no longer knows this sign-in (401); back to the title");
  // Before the player's data is loaded the call was the title's own, whose failure offers the
  // try-again popup that restarts the sign-in.
  if (!DataManager::IsDataLoaded()) return;
  LanguageManager* lan = LanguageManager::Instance();
  PopupOpener::ShowNotice(lan ? lan->GetNeedLoginText() : std::string(), [] { MainUI::RestartGame(); });
}

void NetworkManager::Update() {
  engine::Engine* engine = GetEngine();
  // Without an engine the step is 0, which leaves the timers where they are.
  UpdatePeriodicChecks(engine ? engine->GetClock().UnscaledDeltaTime() : 0.0f);
}

void NetworkManager::UpdatePeriodicChecks(float deltaSeconds) {
  UpdateVersionTimer(deltaSeconds);
  UpdateNetworkTimer(deltaSeconds);
  UpdatePostTimer(deltaSeconds);
}

// The timer is either counting from 0 or parked at -1. That value is assigned and never computed,
// so the exact float comparison holds. At 599.5 a step of 0.25 is stored as 599.75, while a step
// of 0.5 reaches 600 and sends the check.
void NetworkManager::UpdateVersionTimer(float deltaSeconds) {
  if (checkVersionTime == -1.0f) return;
  const float sum = checkVersionTime + deltaSeconds;
  if (sum < CHECK_VERSION_TIME) {
    checkVersionTime = sum;
    return;
  }
  // Parked before the request goes out, so that later frames do not send a second one and the
  // callback's reset to 0 comes last. The callback runs after failures too; otherwise the timer
  // would stay parked.
  checkVersionTime = -1.0f;
  CheckServerVersion([this] { checkVersionTime = 0.0f; });
  // This belongs to the moment of the check, not to its reply, so it also happens when the request
  // fails.
  if (DataManager::IsDataLoaded()) {
    // Kept in memory; the next save of the time category carries it.
    if (TimeData* time = DataManager::Time()) time->lastLoginDate = UtcNow().ToString() + "Z";
    AttributionManager::ReportSession();
  }
}

void NetworkManager::UpdateNetworkTimer(float deltaSeconds) {
  const float sum = checkNetworkTime + deltaSeconds;
  if (sum < CHECK_NETWORK_TIME) {
    checkNetworkTime = sum;
    return;
  }
  const bool reachable = platform::NetworkReachability::IsReachable();
  // Only the change from offline to online counts. isNetwork starts as false, so the first check
  // that finds a network also takes this path, unless UpdateNetwork has set the flag before.
  const bool back = !isNetwork && reachable;
  isNetwork = reachable;
  checkNetworkTime = 0.0f;
  if (back) {
    base::Log::Info("NetworkManager: the network is back; checking the version");
    // This check replaces the next regular one: the version timer is parked until the reply and
    // then counts a full 600 s again.
    checkVersionTime = -1.0f;
    CheckServerVersion([this] { checkVersionTime = 0.0f; });
    UpdateServerTime(true, nullptr);
    OnNetworkBack();
  }
}

void NetworkManager::OnNetworkBack() {
  // Without a data manager there are no held saves to send, and the call does nothing.
  if (DataManager* data = DataManager::Instance()) data->SavePendingData();
}

void NetworkManager::UpdatePostTimer(float deltaSeconds) {
  if (checkPostTime == -1.0f) return;
  // The poll speaks for the signed-in player (its country comes from the player's record), so it
  // waits until the player's data is loaded; until then the count does not run.
  if (!DataManager::IsDataLoaded()) return;
  const float sum = checkPostTime + deltaSeconds;
  if (sum < CHECK_POST_TIME) {
    checkPostTime = sum;
    return;
  }
  // Parked until the answer, which restarts the count on success and failure alike; a slow mailbox
  // reply therefore delays the next poll instead of overlapping it.
  checkPostTime = -1.0f;
  GetPostBox([this](NetworkState state, std::optional<PostBoxInfo> info) {
    if (state == NetworkState::NORMAL && info) {
      // Stores the number of mails before the lobby is redrawn. A failed poll leaves the earlier
      // number in place.
      Preference::SavePreference(Pref::EXIST_POST, static_cast<int32_t>(info->list.size()));
      if (LobbyUI::Top()) LobbyUI::Top()->Refresh();
    }
    checkPostTime = 0.0f;
  });
}

void NetworkManager::CheckServerVersion(CompleteCallback _callBack) {
  // The callback follows the handling of a failed reply as well as a good one. The version timer
  // depends on this to leave its parked state.
  CheckVersion([this, _callBack](NetworkState state, std::optional<VersionInfo> info) {
    OnVersionReply(state, info);
    if (_callBack) _callBack();
  });
}

void NetworkManager::OnVersionReply(NetworkState state, const std::optional<VersionInfo>& info) {
  if (state != NetworkState::NORMAL || !info) return;
  // A status popup ends the handling, so the player is not also asked to restart for new spec
  // data.
  if (ShowVersionStatusPopup(*info)) return;
  const int32_t stored = Preference::LoadPreference(Pref::SPEC_VERSION, int32_t{0});
  // Two comparisons decide about the restart. With 41 cached and 42 named by the server, the popup
  // opens if the spec manager holds 41, but not if it already reports 42. A server version lower
  // than the cached one counts as different too.
  if (info->spec_version == stored) return;
  // The version the spec manager holds, or the one the title is downloading right now: a restart
  // would only start that download over.
  const SpecDataManager* spec = SpecDataManager::Instance();
  if (spec && info->spec_version == spec->SpecVersion()) return;
  base::Log::Info("NetworkManager: the server names spec version " + std::to_string(info->spec_version) +
                  " (cached " + std::to_string(stored) + "); asking for a restart");
  LanguageManager* lan = LanguageManager::Instance();
  PopupOpener::ShowNotice(lan ? lan->GetNeedNewVersionText() : std::string(), [] { MainUI::RestartGame(); });
}

bool NetworkManager::ShowVersionStatusPopup(const VersionInfo& info) {
  LanguageManager* lan = LanguageManager::Instance();
  // Takes a getter as a member pointer so that the missing language manager is handled in one
  // place. The popup then still opens, with an empty text.
  auto text = [lan](std::string (LanguageManager::*getter)() const) {
    return lan ? (lan->*getter)() : std::string();
  };
  switch (info.status) {
    case 1:
      // The in-app update is offered in addition to the notice, so the store link remains
      // available without a data manager.
      if (DataManager* data = DataManager::Instance()) data->ShowInAppUpdate();
      PopupOpener::ShowNotice(text(&LanguageManager::GetNeedUpdateText),
                              [] { platform::UrlOpener::Open(StringConst::MARKET_URL); });
      return true;
    case 3:
      PopupOpener::ShowNotice(text(&LanguageManager::GetServerCheckText), [] { QuitApplication(); });
      return true;
    case 5: {
      // An expiry of 0 stands for a permanent lock and selects the fixed text; any other value is
      // turned into the remaining time.
      const std::string left = info.isBannedExpired != 0 ? Util::GetLeftTimeString(info.isBannedExpired, false)
                                                         : text(&LanguageManager::GetLockPermanentText);
      PopupOpener::ShowNotice(base::Format(text(&LanguageManager::GetAccountLockedTextMsg), info.isBannedMsg, left),
                              [] { QuitApplication(); });
      return true;
    }
    default:
      return false;
  }
}

void NetworkManager::QuitApplication() {
  base::Log::Info("NetworkManager: quitting");
  platform::AppControl::RequestQuit();
  // This method is static and has no component of its own, so it reaches the engine through the
  // keep-alive root. The platform request above is made even when that root is missing.
  if (DontDestroyObject* root = DontDestroyObject::Instance()) {
    if (engine::Engine* engine = root->GetEngine()) engine->Quit();
  }
}

void NetworkManager::OnApplicationPause(bool paused) {
  // Recorded for Start, which then leaves out its own refresh.
  if (!paused) resumeSeen = true;
  if (paused) {
    // The flag is not cleared after use, so every resume after the first pause may check the
    // version, while the resume at start-up does not.
    needCheckVersion = true;
    // A phone asks for full-screen display here; a desktop window keeps its mode.
    return;
  }
  UpdateNetwork();
}

void NetworkManager::UpdateNetwork() {
  if (!platform::NetworkReachability::IsReachable()) {
    // Remembering the offline state lets the reachability timer notice the return later and do the
    // work skipped here.
    isNetwork = false;
    return;
  }
  const bool back = !isNetwork;
  // Set before the next timer check, which would otherwise see the same return again and repeat
  // the refresh.
  isNetwork = true;
  // The version check and the lobby redraw wait for an applied server time, so both work with the
  // corrected clock. If all attempts fail, neither happens at this resume.
  UpdateServerTime(true, [this] {
    if (needCheckVersion) CheckServerVersion(nullptr);
    if (LobbyUI::Instance()) LobbyUI::Instance()->Refresh();
  });
  // The held saves do not wait for the clock reply; they are sent even if the time request fails.
  if (back) OnNetworkBack();
}

// ---- endpoints ----------------------------------------------------------------------------------

void NetworkManager::CheckVersion(ResultCallback<VersionInfo> onResult) {
  // SuccessData is called only after an HTTP success. A failed request goes straight to ERROR,
  // without a misleading parse message in the log.
  Post("version", false, base::ToJsonText(InfoRequest()), [onResult](bool success, std::optional<std::string> text) {
    Answer(onResult, success ? SuccessData<VersionInfo>("version", text) : std::nullopt);
  });
}

void NetworkManager::GetConfig(ResultCallback<ServerConfig> onResult) {
  Post("config", false, base::ToJsonText(RequestBase()), [onResult](bool success, std::optional<std::string> text) {
    Answer(onResult, success ? SuccessData<ServerConfig>("config", text) : std::nullopt);
  });
}

// Version 12 turns "spec-{0}.json" into "spec-12.json"; 3 is the length of the placeholder. An
// address without it is used unchanged. The text is handed over unparsed.
void NetworkManager::GetSpecData(int32_t verison, TextCallback onResult) {
  std::string url = cdn_REAL;
  auto at = url.find("{0}");
  if (at != std::string::npos) url.replace(at, 3, std::to_string(verison));
  // Post would put the game server's address in front, so this request goes to RESTfulApi directly
  // and has to add the lifetime guard itself.
  RESTfulApi::Get(url, std::nullopt, Guarded([onResult](bool success, std::optional<std::string> text) {
                    if (!onResult) return;
                    if (success) {
                      onResult(NetworkState::NORMAL, std::move(text));
                    } else {
                      onResult(NetworkState::ERROR, std::nullopt);
                    }
                  }));
}

void NetworkManager::AuthLogin(const std::string& authID, const std::string& authPlatform,
                               ResultCallback<AuthLoginInfo> onResult) {
  AuthLoginRequest request;
  request.auth_id = authID;
  request.auth_platform = authPlatform;
  Post("auth/login", false, base::ToJsonText(request), [this, onResult](bool success, std::optional<std::string> text) {
    auto data = success ? SuccessData<AuthLoginInfo>("auth/login", text) : std::nullopt;
    // The sign-in state is stored before the caller is answered, so its callback can start token
    // calls right away. A failed login leaves the earlier uid and token untouched.
    if (data) {
      uid = data->uid;
      // A locked account is answered without a token.
      token = data->token.empty() ? std::nullopt : std::optional<std::string>(data->token);
      dayOfJoin = data->joined_day;
      chatPassword = data->chat_password;
    }
    Answer(onResult, std::move(data));
  });
}

// The method's name hides the record of the same name inside the class, hence the leading colons
// on the type.
void NetworkManager::LobbyInfo(ResultCallback<::LobbyInfo> onResult) {
  Post("users/lobby", true, base::ToJsonText(RequestBase(uid)), [onResult](bool success, std::optional<std::string> text) {
    Answer(onResult, success ? SuccessData<::LobbyInfo>("users/lobby", text) : std::nullopt);
  });
}

namespace {

// The nickname and region calls: true for code 200, false for any other code, ERROR when the
// request failed or the reply is no envelope.
RESTfulApi::ResultCallback CodeIsSuccess(const std::string& path, NetworkManager::BoolCallback onResult) {
  return [path, onResult](bool success, std::optional<std::string> text) {
    // Only the plain envelope is read, so a reply without data is no fault here. Parsing comes
    // before the callback test, so an unreadable reply is logged even when nobody listens.
    auto reply = success ? ParseReply<ResponseBase>(path, text) : std::nullopt;
    if (!onResult) return;
    if (!reply) {
      onResult(NetworkState::ERROR, false);
    } else {
      onResult(NetworkState::NORMAL, reply->code == ResponseBase::CODE_SUCCESS);
    }
  };
}

}  // namespace

void NetworkManager::ChangeNickName(const std::string& nickname, BoolCallback onResult) {
  NickNameRequest request(uid);
  request.nickname = nickname;
  Post("users/nickname/save", true, base::ToJsonText(request),
       CodeIsSuccess("users/nickname/save", std::move(onResult)));
}

void NetworkManager::SaveServerAndName(const std::string& nickname, BoolCallback onResult) {
  ServerAndNameRequest request(uid);
  request.nickname = nickname;
  Post("users/region/save", true, base::ToJsonText(request), CodeIsSuccess("users/region/save", std::move(onResult)));
}

void NetworkManager::UpdateWeeklyRanking(const std::string& key, float score, std::optional<RankInfo> info,
                                         ResultCallback<WeeklyRankingInfo> onResult) {
  UpdateWeeklyRankingRequest request(uid);
  request.key = key;
  request.score = score;
  // The flag tells the server whether a score record comes along; without `info` the call only
  // asks for the ranking.
  request.update = info ? 1 : 0;
  request.data = std::move(info);
  Post("rankings/weekly", true, base::ToJsonText(request), [this, onResult](bool success, std::optional<std::string> text) {
    const std::string path = "rankings/weekly";
    auto reply = success ? ParseReply<WeeklyRankingResponse>(path, text) : std::nullopt;
    if (reply && reply->code == ResponseBase::CODE_SUCCESS && reply->data) {
      // Read before the data is moved into the callback; afterwards the record may no longer hold
      // the rank.
      int32_t rank = reply->data->myInfo.rank;
      if (onResult) onResult(NetworkState::NORMAL, std::move(reply->data));
      // Outside the callback test, so the player's rank is kept even when the caller passed no
      // callback.
      if (rankReceiver_) rankReceiver_(rank);
      return;
    }
    if (reply && reply->code == ResponseBase::CODE_RANKING_EXCEPTION) {
      if (onResult) onResult(NetworkState::RANKING_EXCEPTION, std::move(reply->data));
      return;
    }
    // An unreadable reply was already logged by ParseReply, so this line covers only readable ones
    // with another code or without data.
    if (reply) {
      base::Log::Error("NetworkManager: " + path + ": code " + std::to_string(reply->code) +
                       (reply->data ? "" : " without data"));
    }
    if (onResult) onResult(NetworkState::ERROR, std::nullopt);
  });
}

void NetworkManager::GetPostBox(ResultCallback<PostBoxInfo> onResult) {
  PostBoxRequest request(uid);
  if (languageProvider_) request.country = languageProvider_();
  Post("postbox/list", true, base::ToJsonText(request), [onResult](bool success, std::optional<std::string> text) {
    Answer(onResult, success ? SuccessData<PostBoxInfo>("postbox/list", text) : std::nullopt);
  });
}

void NetworkManager::GetPostBoxReward(int32_t id, ResultCallback<PostBoxReward> onResult) {
  PostBoxRewardRequest request(uid);
  request.post_id = id;
  Post("postbox/reward", true, base::ToJsonText(request), [onResult](bool success, std::optional<std::string> text) {
    Answer(onResult, success ? SuccessData<PostBoxReward>("postbox/reward", text) : std::nullopt);
  });
}

void NetworkManager::ReportPayment(const std::string& product_id, const std::string& order_id,
                                   const std::string& currency_price, const std::string& currency_code,
                                   const std::string& receipt) {
  PaymentRequest request(uid);
  request.product_id = product_id;
  request.order_id = order_id;
  request.currency_price = currency_price;
  request.currency_code = currency_code;
  request.receipt = receipt;
  // The outcome is ignored and nothing is sent again, but a 401 still reaches OnSignInLost through
  // Post.
  Post("payment", true, base::ToJsonText(request), [](bool, std::optional<std::string>) {});
}

// ---- save upload --------------------------------------------------------------------------------

void NetworkManager::SaveDataAll(SaveItemList dataList, SaveResultCallback onResult) {
  SaveDataListRequest request(uid);
  request.data_list = std::move(dataList);
  std::string body = base::ToJsonText(request);
  // Exact comparison: a change of letter case alone is a change of the player's data.
  if (body == saveReqeustJson) {
    if (onResult) onResult(NetworkState::DUPLICATED, 0);
    return;
  }
  // Remembered before the answer is known, so an equal save requested while this one is under way
  // is reported as DUPLICATED instead of being sent twice.
  saveReqeustJson = body;
  // Counted before Post, so the count is right even if the answer should come during the call.
  ++savesInFlight;
  Post("users/data/save", true, body, [this, onResult, body](bool success, std::optional<std::string> text) {
    // Lowered before the callback, so a caller that asks for SavesInFlight there no longer finds
    // this save counted.
    --savesInFlight;
    auto reply = success ? ParseReply<EmptyResponse>("users/data/save", text) : std::nullopt;
    // Only a stored save may hold back an equal one: after a failure, an answer with no envelope
    // or any code but success, the next upload of this content must be sent. (A later upload's
    // body, remembered meanwhile, stays.)
    if ((!reply || reply->code != ResponseBase::CODE_SUCCESS) && saveReqeustJson == body) saveReqeustJson.clear();
    if (reply) {
      if (onResult) onResult(NetworkState::NORMAL, reply->code);
      return;
    }
    // An HTTP success with an unreadable envelope gives 0, since its text is no status; a failure
    // with the text "503" gives 503.
    if (onResult) onResult(NetworkState::ERROR, success ? 0 : StatusOf(text));
  });
}

// A missing client is answered with ERROR at once, so the caller can keep its data for a later
// try.
void NetworkManager::UploadSave(SaveItemList dataList, SaveResultCallback onResult) {
  if (NetworkManager* client = Instance()) {
    client->SaveDataAll(std::move(dataList), std::move(onResult));
  } else {
    base::Log::Error("NetworkManager: a save with no server client");
    if (onResult) onResult(NetworkState::ERROR, 0);
  }
}

int32_t NetworkManager::CurrentUid() {
  NetworkManager* client = Instance();
  return client ? client->UID() : 0;
}

int NetworkManager::SavesInFlight() {
  NetworkManager* client = Instance();
  return client ? client->savesInFlight : 0;
}

// ---- server clock -------------------------------------------------------------------------------

base::DateTime NetworkManager::UtcNow() { return base::DateTime::UtcNow().AddTicks(gapSecond * base::TimeSpan::TicksPerSecond); }

// A tick is 100 nanoseconds, so 10,000,000 ticks times 1e-7 make one second; the milliseconds
// below use 1e-4 for the same reason.
double NetworkManager::NowSeconds() { return static_cast<double>(UtcNow().Ticks()) * 1e-7; }

int64_t NetworkManager::NowDays() { return UtcNow().TotalDays(); }

double NetworkManager::NowMilliseconds() { return static_cast<double>(UtcNow().Ticks()) * 1e-4; }

double NetworkManager::ServerNowSeconds() { return (UtcNow() - Jan1st1970).TotalSeconds(); }

int32_t NetworkManager::DateNumber() {
  // The time is taken once, so year, month and day cannot come from both sides of midnight. Year
  // 2031, month 5, day 9 gives 20310000 + 500 + 9 = 20310509.
  base::DateTime now = UtcNow();
  return now.Year() * 10000 + now.Month() * 100 + now.Day();
}

// The time of day is cut off before the day is added, so the result lies after now even at exactly
// midnight.
base::DateTime NetworkManager::Tommorrow() { return UtcNow().Date().AddDays(1); }

base::DateTime NetworkManager::TimeFromServerTime(int64_t serverTime) {
  return base::DateTime::FromUnixSeconds(serverTime);  // clamped to the date-time range
}

bool NetworkManager::SetServerTime(int64_t serverTime) {
  // The lower bound is included and the upper one is not. The check comes before the offset is
  // touched, so a refused value changes nothing.
  if (serverTime < SERVER_TIME_MIN || serverTime >= SERVER_TIME_END) {
    base::Log::Error("NetworkManager: time: " + std::to_string(serverTime) + " is no plausible server time");
    return false;
  }
  // The device's clock lies within the date-time range (years 1 to 9999), so neither the
  // difference nor UtcNow's ticks of it can overflow.
  double deviceSeconds = (base::DateTime::UtcNow() - Jan1st1970).TotalSeconds();
  // The device's fraction is cut off before subtracting. With the server at 1,000,060 and the
  // device at 1,000,000.9 the offset is 60, and UtcNow adds it to the full device time, which
  // keeps its fraction. A device running ahead gives a negative offset.
  gapSecond = serverTime - static_cast<int64_t>(deviceSeconds);
  return true;
}

void NetworkManager::UpdateServerTime(bool isFirstRequest, CompleteCallback onComplete) {
  // The first request is attempt 1 and each retry adds one.
  timeCheckCount = isFirstRequest ? 1 : timeCheckCount + 1;
  Post("time", false, "{}", [this, onComplete = std::move(onComplete)](bool success, std::optional<std::string> text) {
    OnTimeReply(success, text, onComplete);
  });
}

void NetworkManager::OnTimeReply(bool success, const std::optional<std::string>& text, CompleteCallback onComplete) {
  if (success) {
    auto reply = ParseReply<TimeInfoResponse>("time", text);
    // SetServerTime comes last in the chain because it both judges and applies the value. A
    // refusal falls through to the retry below, like a failed request.
    if (reply && reply->data && SetServerTime(reply->data->serverTime)) {
      if (onComplete) onComplete();
      return;
    }
    if (reply && !reply->data) base::Log::Error("NetworkManager: time: the reply has no serverTime");
  }
  // Attempts 1 to 4 each schedule another; attempt 5 does not, and onComplete is then never run.
  // Work that must happen regardless of the clock cannot be placed in that callback.
  if (timeCheckCount < TIME_CHECK_MAX_COUNT) {
    // Real time: the retry does not speed up with the battle.
    Invoke(TIME_RETRY_SECONDS, [this, onComplete] { UpdateServerTime(false, onComplete); }, engine::TimeMode::Real);
  }
}
