#pragma once
// The game-server client: the player's sign-in state, one operation per server endpoint, the server
// clock and the save upload. Every operation posts one JSON body through RESTfulApi and answers
// later, on the main thread (from WebClient::Pump()), with a NetworkState and the parsed record.
//
// Result rules:
// * No network, an HTTP status outside 2xx, a time-out or no answer: ERROR with an absent record
//   (false for the nickname and region calls, the HTTP status for the save).
// * A reply that is not a readable envelope, or that lacks `data` where the caller reads it: ERROR.
// * "version", "config", "auth/login" and "users/lobby" succeed only with code 200.
// * Ranking: 200 NORMAL, 60000 RANKING_EXCEPTION (with the data sent), anything else ERROR.
// * Mailbox and mail claim: 200 NORMAL, anything else ERROR.
// * Nickname and region: NORMAL with true for code 200, false for any other code.
// * Save: see SaveDataAll.
// "version", "config", "time" and "auth/login" never carry the bearer token, also after sign-in.
//
// A scene singleton under the keep-alive root; a restart makes a new one with an empty sign-in
// state. Replies that arrive after their client is destroyed are dropped: their callers went with
// it.
//
// Addresses: `server_REAL` (the game server's base address; endpoint paths are appended as they
// are) and `cdn_REAL` (the spec file's address with {0} for the version). Defaults point at a local
// devserver; the environment (TAVRIN_SERVER, TAVRIN_CDN) and the setters override them.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "data/SceneSingleton.h"
#include "server/NetworkState.h"
#include "server/SaveRequest.h"
#include "server/ServerRequest.h"
#include "server/ServerResponse.h"

class NetworkManager : public SceneSingleton<NetworkManager> {
  ENGINE_COMPONENT_NO_COPY(NetworkManager)

 public:
  template <class T>
  using ResultCallback = std::function<void(NetworkState, std::optional<T>)>;
  using BoolCallback = std::function<void(NetworkState, bool)>;
  using TextCallback = std::function<void(NetworkState, std::optional<std::string>)>;
  using CompleteCallback = std::function<void()>;

  static constexpr const char* DEFAULT_SERVER = "http://127.0.0.1:18080/tavrinhold-idle/";
  static constexpr const char* DEFAULT_CDN = "http://127.0.0.1:18080/tavrinhold/prod/tavrinhold-spec-{0}.json";
  static constexpr int TIME_CHECK_MAX_COUNT = 5;
  static constexpr double TIME_RETRY_SECONDS = 1.0;

  NetworkManager();
  ~NetworkManager() override;

  // ---- addresses and sign-in state -------------------------------------------------------------
  void SetServerAddress(std::string address);
  void SetCdnAddress(std::string addressFormat);
  const std::string& ServerAddress() const { return server_REAL; }
  std::string GetApiURL(const std::string& api) const { return server_REAL + api; }
  const std::string& GetSpecDataUrl() const { return cdn_REAL; }
  std::string GetServerName() const { return "REAL"; }

  // The signed-in user id (0 before sign-in).
  virtual int32_t UID() const { return uid; }
  int32_t DayOfJoin() const { return dayOfJoin; }
  // The chat broker's password issued with the last sign-in (empty: none); never logged.
  const std::string& ChatPassword() const { return chatPassword; }
  bool HasToken() const { return token.has_value(); }

  // Where the requests that speak for the player read its record: the language name sent as the
  // mailbox's `country`, and where the ranking reply's own rank goes. Filled by the data wiring;
  // without them the country is sent as null and the rank is not kept.
  void SetPlayerLanguageProvider(std::function<std::string()> provider);
  void SetRankReceiver(std::function<void(int32_t)> receiver);

  // ---- endpoints -------------------------------------------------------------------------------
  void CheckVersion(ResultCallback<VersionInfo> onResult);
  void GetConfig(ResultCallback<ServerConfig> onResult);
  void GetSpecData(int32_t verison, TextCallback onResult);
  void AuthLogin(const std::string& authID, const std::string& authPlatform, ResultCallback<AuthLoginInfo> onResult);
  void LobbyInfo(ResultCallback<::LobbyInfo> onResult);
  void ChangeNickName(const std::string& nickname, BoolCallback onResult);
  void SaveServerAndName(const std::string& nickname, BoolCallback onResult);
  // `info` absent: `update` 0 and null `data`. After a NORMAL callback the rank receiver gets
  // `data.myInfo.rank`.
  virtual void UpdateWeeklyRanking(const std::string& key, float score, std::optional<RankInfo> info,
                                   ResultCallback<WeeklyRankingInfo> onResult);
  void GetPostBox(ResultCallback<PostBoxInfo> onResult);
  void GetPostBoxReward(int32_t id, ResultCallback<PostBoxReward> onResult);
  void ReportPayment(const std::string& product_id, const std::string& order_id, const std::string& currency_price,
                     const std::string& currency_code, const std::string& receipt);

  // ---- save upload -----------------------------------------------------------------------------
  template <class T>
  std::shared_ptr<InfoBase> GetObjectRequestData(std::string name, std::optional<T> data) const {
    return std::make_shared<SaveObjectRequest<T>>(uid, std::move(name), std::move(data));
  }
  template <class T>
  std::shared_ptr<InfoBase> GetListRequestData(std::string name, std::vector<T> data) const {
    return std::make_shared<SaveListRequest<T>>(uid, std::move(name), std::move(data));
  }
  // Sends the items in one request to "users/data/save". A body equal to the last one sent (and
  // not failed) is not sent: (DUPLICATED, 0) at once. Otherwise (NORMAL, the reply's code) on an
  // HTTP success with a readable envelope, whatever the code (the caller judges 200 and 70000);
  // (ERROR, the HTTP status, 0 without one) on a failure. Only a reply with code 200 keeps the
  // body remembered: any other code or a failure forgets it, so the caller's retry is sent.
  virtual void SaveDataAll(SaveItemList dataList, SaveResultCallback onResult);
  // The body of the last upload sent that has not failed ("" at first).
  const std::string& LastSaveRequestJson() const { return saveReqeustJson; }

  // The data manager's upload: SaveDataAll of the registered client; with none, (ERROR, 0).
  static void UploadSave(SaveItemList dataList, SaveResultCallback onResult);
  // The registered client's UID(), 0 without one.
  static int32_t CurrentUid();
  // The registered client's saves sent whose answer has not arrived yet (0 without a client).
  static int SavesInFlight();

  // ---- server clock ----------------------------------------------------------------------------
  // Device UTC (base::DateTime's clock) plus the whole-second offset of the last clock reply.
  static base::DateTime UtcNow();
  static double NowSeconds();        // seconds since 0001-01-01, with fractions
  static int64_t NowDays();          // whole days since 0001-01-01
  static double NowMilliseconds();   // milliseconds since 0001-01-01
  static double ServerNowSeconds();  // seconds since 1970-01-01, with fractions
  static int32_t DateNumber();       // yyyymmdd of UtcNow
  static base::DateTime Tommorrow();  // the next UTC midnight of the corrected date
  static base::DateTime TimeFromServerTime(int64_t serverTime);
  // Takes the offset from `serverTime` (seconds since 1970). Only a plausible time, from
  // 2000-01-01 up to (not including) 2100-01-01 UTC, is applied; anything else is refused (false,
  // the offset unchanged): a reply in milliseconds, say.
  static bool SetServerTime(int64_t serverTime);
  static constexpr int64_t SERVER_TIME_MIN = 946'684'800;    // 2000-01-01T00:00:00Z
  static constexpr int64_t SERVER_TIME_END = 4'102'444'800;  // 2100-01-01T00:00:00Z
  static int64_t GapSecond() { return gapSecond; }
  static const base::DateTime Jan1st1970;

  // Asks the server for its time and applies it; `onComplete` (may be empty) runs after a reply was
  // applied. A failed attempt, or a reply without a usable `serverTime` (missing, null or not a
  // plausible time, see SetServerTime), is retried 1 s later, up to five attempts in all; after
  // the fifth the refresh ends quietly and the offset keeps its value. `isFirstRequest` starts the
  // count again.
  void UpdateServerTime(bool isFirstRequest, CompleteCallback onComplete);

  // ---- periodic checks and lifecycle -----------------------------------------------------------
  // Three checks run from the client's creation on, on real time (whatever the battle's speed):
  // the server version every 600 s, the reachability every 3 s and, once the player's data is
  // loaded, the mailbox every 60 s. A timer at -1 waits for its request; the reply sets it back
  // to 0. When the network comes back (seen by the reachability check or at a resume) the clock
  // is refreshed, the version checked (by the reachability check) and the saves the data manager
  // still holds are sent again.
  static constexpr float CHECK_VERSION_TIME = 600.0f;
  static constexpr float CHECK_NETWORK_TIME = 3.0f;
  static constexpr float CHECK_POST_TIME = 60.0f;
  float checkVersionTime = 0.0f;
  float checkNetworkTime = 0.0f;
  float checkPostTime = 0.0f;
  bool isNetwork = false;
  bool needCheckVersion = false;

  // Sends the version request and handles the reply: update required, maintenance and a locked
  // account open their popups; a spec version other than the cached one, and other than the one
  // the spec manager holds or the title is fetching, opens the restart popup.
  // `_callBack` (may be empty) runs when the handling is done, without waiting for the player.
  void CheckServerVersion(CompleteCallback _callBack);
  // The resume step: with a network, refreshes the clock, then (after the first pause) checks the
  // version and redraws the lobby. The platform reports a resume when the game starts; a client
  // made later (a restart at the title) gets none, so it runs this step itself when it starts.
  void UpdateNetwork();

  // A call with the bearer token was answered 401: the server no longer knows this sign-in. The
  // player is told once per client, and the confirmation restarts at the title to sign in again.
  bool SignInLost() const { return signInLost; }

  // The popups of a version reply that stop the game: status 1 (update, confirm opens the store),
  // 3 (maintenance, confirm quits) and 5 (locked account with reason and remaining time, confirm
  // quits). False, with nothing shown, for any other status.
  static bool ShowVersionStatusPopup(const VersionInfo& info);
  // Ends the application (the host stops after this frame).
  static void QuitApplication();

  // ---- per frame -------------------------------------------------------------------------------
  void Update() override;

 protected:
  // Registers the client and points its reads of the player's record at the data manager.
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  // The periodic checks (version, reachability, mailbox); called every frame with the frame's
  // real duration.
  virtual void UpdatePeriodicChecks(float deltaSeconds);

 private:
  using Reply = std::function<void(bool, std::optional<std::string>)>;

  // Posts `body` to server_REAL + path; `onReply` runs only while this client lives.
  void Post(const std::string& path, bool withToken, std::string body, Reply onReply);
  Reply Guarded(Reply onReply);
  void OnTimeReply(bool success, const std::optional<std::string>& text, CompleteCallback onComplete);
  void UpdateVersionTimer(float deltaSeconds);
  void UpdateNetworkTimer(float deltaSeconds);
  void UpdatePostTimer(float deltaSeconds);
  void OnVersionReply(NetworkState state, const std::optional<VersionInfo>& info);
  void OnSignInLost();
  // The network is back after an offline spell: the clock and the data manager's held saves.
  void OnNetworkBack();

  std::string server_REAL;
  std::string cdn_REAL;
  int32_t uid = 0;
  std::optional<std::string> token;
  int32_t dayOfJoin = 0;
  std::string chatPassword;
  std::string saveReqeustJson;
  int savesInFlight = 0;
  int32_t timeCheckCount = 0;
  bool signInLost = false;
  // Made after the game's first frame (a restart at the title): no start-up resume will come.
  bool createdAfterStartUp = false;
  bool resumeSeen = false;

  std::function<std::string()> languageProvider_;
  std::function<void(int32_t)> rankReceiver_;

  // Replies hold a weak reference to this; it dies when the client is destroyed.
  std::shared_ptr<NetworkManager*> self_;

  static int64_t gapSecond;
};
