#pragma once
// The game server's endpoints, apart from HTTP: one call takes the path under the base path, the
// request's Content-Type and Authorization headers and its body, and gives the HTTP status and
// the reply body. Thread-safe.
//
// Rules of every endpoint:
// * Content-Type must be application/json, else 415.
// * The endpoints of the signed-in player need "Authorization: Bearer <token>" of a sign-in: 401
//   when it is missing, unknown or expired; a body `uid` that is not the token's uid answers 403.
//   One session per account is live: once the account signs in again, the older token is refused
//   on every call (401; a save answers code 70000, which the client reads as "in use on another
//   device").
// * The ranking week is the server's own, whatever the body's `week` says.
// * Every body but the clock's carries `uid`, `v`, `p` ("android" or "ios") and `d`; else 400.
// * Replies are envelopes {"code", "msg", "data"}; an HTTP error carries the status as its code.
//
// Saved categories are stored as compact JSON written by base::WriteJson from the parsed request
// (numbers keep their exact text), and the lobby returns those bytes as they are. So when the
// client writes compact JSON with base::WriteJson, the stored and returned bytes are the bytes the
// client sent.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "tools/devserver/ContentFiles.h"
#include "tools/devserver/ServerClock.h"
#include "tools/devserver/Store.h"

namespace devserver {

class GameApi {
 public:
  struct Reply {
    int status = 200;
    std::string body;
  };
  struct VersionStatus {
    int32_t status = 0;  // 1 update required, 3 maintenance, 5 account locked, other: normal
    int32_t appVersion = 0;
    std::optional<std::string> bannedMsg;
    int64_t bannedExpired = 0;
  };

  // Envelope codes of this server beyond 200.
  static constexpr int kCodeBadRequest = 400;
  static constexpr int kCodeNotFound = 404;
  static constexpr int kCodeNicknameTaken = 409;
  static constexpr int kCodeOtherDevice = 70000;

  // A sign-in's token lives `sessionLifetime` seconds of the server clock.
  GameApi(Store& store, ServerClock& clock, ContentFiles& content, int64_t sessionLifetime);

  Reply Handle(const std::string& path, const std::string& contentType, const std::string& authorization,
               const std::string& body);

  void SetVersionStatus(const VersionStatus& status);
  // Set: the version the "version" reply names; none: the highest spec file present.
  void SetSpecVersion(std::optional<int32_t> version);
  int32_t SpecVersion() const;
  void ResetSettings();
  // Issues the chat password of a signed-in uid (sent as `chat_password` in the sign-in reply);
  // unset: the sign-in reply carries none.
  void SetChatCredentials(std::function<std::string(int32_t uid)> issue);
  // Who speaks in the chat as `uid`: its nickname and its place in this week's ranking (0: none),
  // while its latest sign-in lives and it has a nickname; none otherwise.
  struct Speaker {
    std::string nickname;
    int32_t rank = 0;
  };
  std::optional<Speaker> ChatSpeaker(int32_t uid);
  // `uid` may not speak until it signs in again (a ban).
  void EndChat(int32_t uid);

  // The fifteen category names the save accepts, and whether each is saved as a list.
  static bool IsCategory(const std::string& name, bool* isList = nullptr);

 private:
  struct Call;
  Reply Version(Call& call);
  Reply Config(Call& call);
  Reply Time(Call& call);
  Reply Login(Call& call);
  Reply Lobby(Call& call);
  Reply Save(Call& call);
  Reply NicknameSave(Call& call);
  Reply RegionSave(Call& call);
  Reply Ranking(Call& call);
  Reply PostList(Call& call);
  Reply PostReward(Call& call);
  Reply Payment(Call& call);

  Store& store_;
  ServerClock& clock_;
  ContentFiles& content_;
  const int64_t sessionLifetime_;
  mutable std::mutex mutex_;
  VersionStatus status_;
  std::optional<int32_t> specVersion_;
  std::function<std::string(int32_t)> chatCredentials_;
  std::map<int32_t, int64_t> chatUntil_;  // uid -> when its latest sign-in's token expires
};

}  // namespace devserver
