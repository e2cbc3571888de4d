#pragma once
// The local game server and content server, in-process. Tests start one on an ephemeral loopback
// port and drive it through its admin operations:
//
//   devserver::DevServer server;           // in-memory state, the repo's content/
//   int port = server.Start();             // listens on its own thread
//   httplib::Client client("127.0.0.1", port);
//   server.InjectFault("users/data/save", {.httpStatus = 500}, 2);
//   ...
//   server.RequestLog(); server.StoredCategory(uid, "user");
//   server.Stop();                         // also done by the destructor
//
// Paths: the game server under "/tavrinhold-idle/" (see GameApi), the spec files at
// "/tavrinhold/prod/tavrinhold-spec-<N>.json" (GET), the in-house services (kEventPath and the
// others below), the stand-in video service, and the admin interface under "/admin/" (loopback
// peers carrying the run's secret, AdminSecret(), in the X-Admin-Secret header; bodies as
// application/json; GET /admin/ lists it). With `chatDir` set it also runs the chat's broker
// (ChatBroker), its relay (ChatRelay) and its history keeper.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tools/devserver/ChatBroker.h"
#include "tools/devserver/ChatHistory.h"
#include "tools/devserver/ChatRelay.h"
#include "tools/devserver/ContentFiles.h"
#include "tools/devserver/DevServerOptions.h"
#include "tools/devserver/Fault.h"
#include "tools/devserver/FaultTable.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/LoggedRequest.h"
#include "tools/devserver/Mail.h"
#include "tools/devserver/RequestLog.h"
#include "tools/devserver/ServerClock.h"
#include "tools/devserver/Store.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace devserver {

class DevServer {
 public:
  static constexpr const char* kBasePath = "/tavrinhold-idle/";
  static constexpr const char* kSpecPathPrefix = "/tavrinhold/prod/tavrinhold-spec-";
  // The in-house services (POST, JSON; logged like the game's calls).
  static constexpr const char* kEventPath = "/quil/index.php";
  static constexpr const char* kZorvInfoPath = "/zorv/get_zorv_info";
  static constexpr const char* kTrackingStatusPath = "/common/ios_idfa_status";
  // The stand-in video service (GET): watch pages (?v=ID), the video-info endpoint and the
  // thumbnails at /video/vi/<ID>/mqdefault.jpg.
  static constexpr const char* kVideoWatchPath = "/video/watch";
  static constexpr const char* kVideoInfoPath = "/video/get_video_info";
  // The fault path that matches every spec file.
  static constexpr const char* kSpecFaultPath = "spec";
  static constexpr const char* kAdminSecretHeader = "X-Admin-Secret";

  // Opens the state (throws std::runtime_error when the data file cannot be opened or the content
  // folder's configuration cannot be read).
  explicit DevServer(DevServerOptions options = {});
  ~DevServer();
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  // Binds and starts listening on a thread of its own; returns the port. Throws
  // std::runtime_error when the port cannot be bound or the TLS files do not load.
  int Start();
  // Stops listening, ends waiting delays and joins the thread. Safe to call twice.
  void Stop();
  int Port() const { return port_; }
  bool IsTls() const { return !options_.tlsCertFile.empty(); }
  // The secret of this run's admin interface.
  const std::string& AdminSecret() const { return options_.adminSecret; }

  // ---- admin -----------------------------------------------------------------------------------
  // The next `count` calls of `path` play `fault`. `path` is a game path under the base path
  // ("users/data/save"), a spec file's whole path, or "spec" for every spec file.
  void InjectFault(const std::string& path, const Fault& fault, int count = 1);
  void ClearFaults();
  // Adds a mail (expireTime 0: now + 7 days) and returns its post id.
  int64_t AddMail(Mail mail);
  // The mails waiting for `uid` (neither claimed nor expired), oldest first.
  std::vector<Mail> Mails(int32_t uid);
  void SetVersionStatus(const GameApi::VersionStatus& status);
  // Set: the spec version the "version" reply names; none: the highest spec file present.
  void SetSpecVersion(std::optional<int32_t> version);
  // False for an unknown uid. Banning ends the account's sessions.
  bool SetBanned(int32_t uid, bool banned);
  void SetClockSkew(int64_t seconds);
  int64_t ServerNow() const { return clock_.Now(); }
  // The newest requests to the game and content paths (admin calls are not logged), oldest
  // first, with their secrets replaced by hash marks (LoggedRequest::Mark) and bodies cut.
  std::vector<LoggedRequest> RequestLog() const { return log_.Entries(); }
  void ClearRequestLog() { log_.Clear(); }
  // The stored JSON text of one category, none when never saved.
  std::optional<std::string> StoredCategory(int32_t uid, const std::string& category);
  // The chat broker, its relay and its history keeper (absent unless `chatDir` is set).
  ChatBroker* Chat() { return chat_.get(); }
  ChatRelay* Relay() { return relay_.get(); }
  ChatHistory* History() { return history_.get(); }

  // Forgets all state, settings, faults and the request log.
  void Reset();

 private:
  void AddRoutes();
  void AddInHouseRoutes();
  void AddVideoRoutes();
  void AddAdminRoutes();
  // Loopback peer, the run's secret and (for a body) a JSON content type; answers when not.
  bool AdminAllowed(const httplib::Request& req, httplib::Response& res) const;
  // Logs the request, plays its fault (if any) and answers with `reply` otherwise.
  template <class Handle>
  void Serve(const httplib::Request& req, httplib::Response& res, const std::string& faultPath, Handle handle);
  // Waits `ms` unless the server stops first.
  void Wait(int ms);
  void Drop(const httplib::Request& req);

  DevServerOptions options_;
  Store store_;
  ServerClock clock_;
  ContentFiles content_;
  GameApi api_;
  FaultTable faults_;
  devserver::RequestLog log_;
  std::unique_ptr<ChatBroker> chat_;
  std::unique_ptr<ChatHistory> history_;
  std::unique_ptr<ChatRelay> relay_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex waitMutex_;
  std::condition_variable waitCv_;
  bool stopping_ = false;
};

}  // namespace devserver
