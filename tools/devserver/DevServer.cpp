/*
 * Runs an in-process HTTP or HTTPS server that answers the game's calls, serves spec files, fakes
 * the in-house and video services, and offers an admin interface. Start brings up the optional
 * chat parts, registers the routes, binds the port and hands the listening loop to a thread; Stop
 * takes all that down again. Game and content routes go through Serve, which logs the request,
 * looks for a waiting fault and otherwise runs the route's handler. Admin routes bypass Serve: a
 * check ahead of routing guards them, and they change the same store, clock, fault table and log
 * that the other routes use. Fault delays sleep on a condition variable that Stop signals.
 */
#include "tools/devserver/DevServer.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <openssl/evp.h>

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <unordered_set>

#include "base/Json.h"
#include "base/Log.h"
#include "tools/devserver/GuardedServer.h"
#include "tools/devserver/Util.h"
#include "tools/devserver/WorkerPool.h"

namespace devserver {
namespace {

using base::Json;

// In seconds, and counted from the server clock, which may be skewed, not from the machine clock.
constexpr int64_t kDefaultMailLifetime = 7 * 86400;

// The port in host byte order, or -1 for other address families. A Unix socket also passes
// getsockname, and -1 equals no bound port, so the callers' comparisons skip it.
int PortOf(const sockaddr_storage& address) {
  if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
  if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
  return -1;
}

// Shuts down this process's socket connected from `peerPort` to `localPort`, so that the peer
// sees the connection close without an answer.
void ShutdownConnection(int localPort, int peerPort) {
  // Linux lists the process's open descriptors here by number. Where the directory cannot be
  // opened, the connection is left as it is.
  DIR* dir = opendir("/proc/self/fd");
  if (!dir) return;
  while (dirent* entry = readdir(dir)) {
    char* end = nullptr;
    long fd = std::strtol(entry->d_name, &end, 10);
    // Skips "." and "..", where strtol converts nothing, and the descriptor that this listing
    // itself holds open.
    if (end == entry->d_name || *end != '\0' || fd == dirfd(dir)) continue;
    sockaddr_storage local{}, peer{};
    socklen_t localSize = sizeof local, peerSize = sizeof peer;
    // Fails for files and pipes, which drops them from the search. The listening socket passes
    // this call but fails the next one, since it has no peer.
    if (getsockname(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&local), &localSize) != 0) continue;
    if (getpeername(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) continue;
    // With the server on 8080 and a client on 50123, the server's end has local 8080 and peer
    // 50123. A client socket in this same process has the two the other way round, so it does not
    // match.
    if (PortOf(local) == localPort && PortOf(peer) == peerPort) {
      // shutdown and not close: the HTTP library still owns the descriptor and closes it later. If
      // it were closed here, the number could be reused by a new connection, which the library's
      // own close would then hit.
      shutdown(static_cast<int>(fd), SHUT_RDWR);
      break;
    }
  }
  closedir(dir);
}

// The HTTP library listens with a backlog of 5, so a burst of new connections (every request
// that changes state opens its own) would see SYNs dropped and a one-second retransmit. Raise the
// backlog of our listening socket.
void RaiseListenBacklog(int localPort) {
  DIR* dir = opendir("/proc/self/fd");
  if (!dir) return;
  while (dirent* entry = readdir(dir)) {
    char* end = nullptr;
    long fd = std::strtol(entry->d_name, &end, 10);
    if (end == entry->d_name || *end != '\0' || fd == dirfd(dir)) continue;
    int listening = 0;
    socklen_t size = sizeof listening;
    // Accepted connections share the listener's local port, so they are ruled out here, before the
    // port comparison. Descriptors that are not sockets fail the call.
    if (getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || !listening) continue;
    sockaddr_storage local{};
    socklen_t localSize = sizeof local;
    if (getsockname(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&local), &localSize) != 0) continue;
    // Calling listen again on a listening socket only changes its backlog; Linux caps the value at
    // net.core.somaxconn.
    if (PortOf(local) == localPort) listen(static_cast<int>(fd), 512);
  }
  closedir(dir);
}

// Serve passes the HTTP status as the code, so a fault with status 503 and no body of its own
// answers {"code":503,"msg":"injected fault","data":null}.
std::string FaultEnvelope(int code) {
  Json j = Json::object();
  j["code"] = code;
  j["msg"] = "injected fault";
  j["data"] = nullptr;
  return base::WriteJson(j);
}

// The envelope with its `code` replaced; other bodies as they are.
std::string ReplaceCode(const std::string& body, int code) {
  auto json = base::ParseJson(body);
  // With code 1001, {"code":0,"data":{}} becomes {"code":1001,"data":{}}. An array, or an object
  // without "code", passes through byte for byte.
  if (!json || !json->is_object() || !json->contains("code")) return body;
  (*json)["code"] = code;
  return base::WriteJson(*json);
}

// An absent header and an empty one both give "", so the checks built on this have one failure
// case to handle.
std::string HeaderOf(const httplib::Request& req, const char* name) {
  return req.has_header(name) ? req.get_header_value(name) : std::string();
}

void AdminReply(httplib::Response& res, int status, Json data) {
  res.status = status;
  res.set_content(base::WriteJson(data), "application/json");
}

// The keys of `extra` are added after "ok": {"post_id":7} gives {"ok":true,"post_id":7}. A key
// named "ok" in `extra` would replace the true.
void AdminOk(httplib::Response& res, Json extra = Json::object()) {
  Json j = Json::object();
  j["ok"] = true;
  for (auto it = extra.begin(); it != extra.end(); ++it) j[it.key()] = it.value();
  AdminReply(res, 200, std::move(j));
}

// Returns void so that a void handler can answer and leave in one statement, `return
// AdminError(...)`.
void AdminError(httplib::Response& res, int status, const std::string& error) {
  Json j = Json::object();
  j["ok"] = false;
  j["error"] = error;
  AdminReply(res, status, std::move(j));
}

// Reads the admin body as a JSON object ("" counts as {}); false after answering 400.
bool AdminBody(const httplib::Request& req, httplib::Response& res, Json& out) {
  if (req.body.empty()) {
    out = Json::object();
    return true;
  }
  std::string error;
  auto json = base::ParseJson(req.body, &error);
  if (!json || !json->is_object()) {
    AdminError(res, 400, "the body must be a JSON object");
    return false;
  }
  out = std::move(*json);
  return true;
}

// A 32-bit field of an admin body: the fallback when absent or null; none when present but not an
// integer in range (the caller answers 400 rather than store a cut value).
std::optional<int32_t> GetInt32(const Json& body, const char* key, int32_t fallback) {
  auto it = body.find(key);
  if (it == body.end() || it->is_null()) return fallback;
  auto value = base::GetInt64(*it);
  // The range is tested before the cast: 2147483648 gives none here, where the cast alone would
  // turn it into -2147483648.
  if (!value || *value < INT32_MIN || *value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(*value);
}

// Unlike GetInt32, a value of the wrong type is no error: it gives the fallback just as an absent
// key does, so "title": 5 reads as the fallback string. The branch is picked at compile time, and
// types other than string and bool go through GetInt64.
template <class T>
T Get(const Json& body, const char* key, T fallback) {
  auto it = body.find(key);
  if (it == body.end() || it->is_null()) return fallback;
  if constexpr (std::is_same_v<T, std::string>) {
    return it->is_string() ? it->get<std::string>() : fallback;
  } else if constexpr (std::is_same_v<T, bool>) {
    return base::GetBool(*it).value_or(fallback);
  } else {
    return static_cast<T>(base::GetInt64(*it).value_or(fallback));
  }
}

// Sent word for word by GET /admin/. Nothing derives it from the routes, so a change to an admin
// route or field has to be made here as well.
constexpr const char* kAdminHelp = R"(devserver admin (loopback only; every call carries the run's secret in the
X-Admin-Secret header; bodies are JSON objects sent as application/json)
GET  /admin/requests          the request log: [{method, path, headers, body, status}]; tokens, sign-in
                              ids and Authorization values appear as "sha256:" + a hash prefix
POST /admin/requests/clear    empties the request log
POST /admin/fault             {path, count=1, status, code, delay_ms, drop, body}: the next count calls
                              of path ("users/data/save", a spec file's path, or "spec") play the fault
POST /admin/faults/clear      drops every waiting fault
POST /admin/mail              {uid, sender_uid, sender_nickname, reward_type, reward_id, title, desc,
                              reward_count, expire_time (0: in 7 days), tab} -> {post_id}
GET  /admin/mails?uid=U       the mails waiting for U (neither claimed nor expired), oldest first:
                              [{post_id, sender_nickname, reward_type, reward_id, reward_count, title,
                              desc, expire_time}]
POST /admin/status            {status, app_version, isBannedMsg, isBannedExpired}: the version reply
POST /admin/spec-version      {spec_version}: the version named; null: the highest spec file
POST /admin/ban               {uid, banned=true}
POST /admin/skew              {seconds}: server clock = machine clock + seconds
GET  /admin/category?uid=U&category=C   the stored JSON of one category
POST /admin/reset             forgets all state, settings, faults and the request log
)";

}  // namespace

// Members are built in the order the header declares them, whatever the order of this list. api_
// receives store_, clock_ and content_, so these must stay declared before it, and options_ before
// them all, because the initializers read options_ and not the moved-from parameter.
DevServer::DevServer(DevServerOptions options)
    : options_(std::move(options)),
      store_(options_.dataPath),
      content_(options_.contentDir),
      api_(store_, clock_, content_, options_.sessionLifetimeSeconds),
      log_(options_.requestLogLimit, options_.requestLogBodyLimit) {
  // A configuration that cannot be read would be served as no rows at all.
  std::string error;
  if (!content_.CheckConfig(error)) throw std::runtime_error("devserver: " + error);
  // A secret set in the options is kept, so a caller can choose it beforehand; otherwise this
  // object makes its own, which AdminSecret() hands out. It is settled before Start, so it does
  // not change while requests are compared with it.
  if (options_.adminSecret.empty()) options_.adminSecret = RandomHex(16);
}

// Destroying a std::thread that is still joinable ends the process, so the join in Stop has to
// come first.
DevServer::~DevServer() { Stop(); }

int DevServer::Start() {
  // server_ doubles as the mark of a started server. Stop and a failed bind both clear it, after
  // which Start may be called again.
  if (server_) throw std::runtime_error("devserver: already started");
  // chat_ can already be set when an earlier Start brought up the chat and then failed to bind;
  // the retry keeps those parts.
  if (!options_.chatDir.empty() && !chat_) {
    chat_ = std::make_unique<ChatBroker>(
        ChatBroker::Options{options_.chatDir, options_.host, options_.chatPort});
    chat_->Start();
    // The history keeper holds on to the broker, and the relay to both, which fixes the order of
    // construction here and the reverse order in Stop.
    history_ = std::make_unique<ChatHistory>(*chat_);
    history_->Start();
    relay_ = std::make_unique<ChatRelay>(
        *chat_, *history_,
        [this](int32_t uid) -> std::optional<ChatRelay::Identity> {
          // The relay gets callbacks, not values: nickname and rank are looked up at each call,
          // and its time comes from clock_, so a skew set by an admin call moves the chat's time
          // too.
          auto speaker = api_.ChatSpeaker(uid);
          if (!speaker) return std::nullopt;
          return ChatRelay::Identity{speaker->nickname, speaker->rank};
        },
        [this] { return clock_.Now(); },
        ChatRelay::Options{options_.chatChannels, options_.chatRatePerSecond, options_.chatBurst});
    relay_->Start();
    // Passwords are issued under the uid's decimal text, and SetBanned revokes under the same
    // text, so the two must keep the same form. The callback uses chat_ while requests are
    // handled, which is why Stop ends the server before it frees the broker.
    api_.SetChatCredentials([this](int32_t uid) { return chat_->IssuePassword(std::to_string(uid)); });
  }
  ConnectionLimits limits;
  limits.headerDeadlineMs = options_.headerDeadlineMs;
  limits.maxHeaders = options_.maxHeaders;
  limits.maxHeaderBytes = options_.maxHeaderBytes;
  limits.maxPerPeer = options_.maxConnectionsPerPeer;
  // These limits are in milliseconds, the options in seconds: 5 becomes 5000. One option sets both
  // the read and the write timeout, here and in the library's own settings below.
  limits.readTimeoutMs = options_.readTimeoutSeconds * 1000;
  limits.writeTimeoutMs = options_.readTimeoutSeconds * 1000;
  limits.keepAliveMs = options_.keepAliveSeconds * 1000;
  if (IsTls()) {
    auto ssl = std::make_unique<GuardedServer<httplib::SSLServer>>(limits, options_.tlsCertFile.c_str(),
                                                                   options_.tlsKeyFile.c_str());
    // Checked before the server is moved into server_, so after a failed load server_ is still
    // null and Start can be tried again.
    if (!ssl->is_valid()) throw std::runtime_error("devserver: cannot load the TLS certificate or key");
    server_ = std::move(ssl);
  } else {
    server_ = std::make_unique<GuardedServer<httplib::Server>>(limits);
  }
  // A dropped TLS connection must not end the process when a write hits the closed socket.
  std::signal(SIGPIPE, SIG_IGN);
  // Without SO_REUSEPORT (the library's default sets it): a second server on a taken port fails
  // to bind instead of sharing the port.
  server_->set_socket_options([](int sock) {
    // Lets a restarted server bind its port while connections of the previous run are still in
    // TIME_WAIT.
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  server_->set_keep_alive_timeout(options_.keepAliveSeconds);
  server_->set_read_timeout(options_.readTimeoutSeconds, 0);
  server_->set_write_timeout(options_.readTimeoutSeconds, 0);
  // The library answers a larger body with 413 by itself, so such a request does not reach Serve
  // or the request log.
  server_->set_payload_max_length(options_.maxBodyBytes);
  const size_t workers = options_.maxWorkers;
  // The library calls this when listening begins and takes ownership of the returned pool. The
  // worker count is captured by value, so the lambda does not depend on this object.
  server_->new_task_queue = [workers] { return new WorkerPool(workers); };
  // The answer's header and body go out in separate writes; with Nagle's algorithm the body
  // then waits for the client's delayed acknowledgement (about 40 ms on Linux) on every call.
  server_->set_tcp_nodelay(true);
  // All routes go in before the listening thread starts, since the library reads its route tables
  // without a lock while serving.
  AddRoutes();
  AddInHouseRoutes();
  AddVideoRoutes();
  AddAdminRoutes();
  // Port 0 lets the system pick a free port, and the library returns the number or a negative
  // value. bind_to_port returns only a bool, so failure is mapped to -1 and one test covers both
  // cases.
  if (options_.port == 0) {
    port_ = server_->bind_to_any_port(options_.host);
  } else {
    port_ = server_->bind_to_port(options_.host, options_.port) ? options_.port : -1;
  }
  if (port_ <= 0) {
    // Without this, the next Start would throw "already started". No thread exists yet, so there
    // is nothing to join.
    server_.reset();
    port_ = 0;
    throw std::runtime_error("devserver: cannot listen on " + options_.host + ":" + std::to_string(options_.port));
  }
  // Has to follow the bind: the library creates the socket and first calls listen on it there, and
  // the search looks for a listening socket on port_.
  RaiseListenBacklog(port_);
  {
    std::lock_guard lock(waitMutex_);
    // An earlier Stop left this true; unless it is reset, Wait would return at once and faults
    // would play without their delay.
    stopping_ = false;
  }
  // listen_after_bind blocks until server_->stop(), hence the thread.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // Stop() only ends a server that is running, so wait for it.
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return port_;
}

// The store, settings, faults and request log survive, so a later Start goes on with the same
// data.
void DevServer::Stop() {
  // Covers a server never started, one that failed to bind and one already stopped, so the
  // destructor may follow an explicit Stop.
  if (!server_) return;
  {
    std::lock_guard lock(waitMutex_);
    // Set under the mutex so that a handler in Wait, between testing the flag and going to sleep,
    // cannot miss the notification.
    stopping_ = true;
  }
  // Delayed handlers are woken before the join, because the listening thread winds up its worker
  // pool before it ends. Otherwise a fault with delay_ms 60000 could hold up the stop for a
  // minute.
  waitCv_.notify_all();
  server_->stop();
  if (thread_.joinable()) thread_.join();
  server_.reset();
  // The chat parts go only after the join, when no request handler can be calling into them any
  // more.
  relay_.reset();
  history_.reset();
  chat_.reset();
}

void DevServer::Wait(int ms) {
  // A negative delay, which an admin body can carry, counts as none.
  if (ms <= 0) return;
  std::unique_lock lock(waitMutex_);
  // The lock is released during the wait, so many handlers can be delayed at once. The predicate
  // ignores spurious wakeups and returns at once if the stop came before the wait began.
  waitCv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
}

// The request gives a handler the peer's port but not the socket, so the connection is found again
// by its two ports.
void DevServer::Drop(const httplib::Request& req) { ShutdownConnection(port_, req.remote_port); }

// `handle` returns a GameApi::Reply and runs at most once. A fault with drop, a status or a body
// skips it, so a save that fails this way changes nothing in the store. A fault with only a code
// or a delay runs it, so the save takes effect although the client sees an error or a late answer.
template <class Handle>
void DevServer::Serve(const httplib::Request& req, httplib::Response& res, const std::string& faultPath,
                      Handle handle) {
  LoggedRequest entry;
  entry.method = req.method;
  entry.path = req.path;
  for (const auto& [name, value] : req.headers) {
    // The library adds these four entries itself; the log keeps only the headers the client sent.
    if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT") continue;
    entry.headers.emplace_back(name, value);
  }
  entry.body = req.body;
  // Added before any delay or handler, so a call still in progress is already in the log; the
  // sequence number lets SetStatus complete the entry later.
  size_t sequence = log_.Add(std::move(entry));  // the log takes the secrets out

  std::optional<Fault> fault = faults_.Take(faultPath);
  // A fault for one file goes before the general one: a request for spec 12 first tries its whole
  // path and turns to "spec" only if nothing waits there, so the general fault's count is not used
  // up.
  if (!fault && faultPath.starts_with(kSpecPathPrefix)) fault = faults_.Take(kSpecFaultPath);
  // drop takes precedence over a status, code or body set in the same fault.
  if (fault && fault->drop) {
    Wait(fault->delayMs);
    Drop(req);
    // The client does not see this 500, since its connection is shut down by now. The log records
    // 0 for a call that got no answer.
    res.status = 500;
    log_.SetStatus(sequence, 0);
    return;
  }
  // Status 503 alone answers 503 with the fault envelope; a body alone answers 200 with that body;
  // both together send the body under the status. The fault's `code` plays no part in this branch.
  if (fault && (fault->httpStatus != 0 || fault->rawBody)) {
    Wait(fault->delayMs);
    res.status = fault->httpStatus != 0 ? fault->httpStatus : 200;
    res.set_content(fault->rawBody ? *fault->rawBody : FaultEnvelope(res.status), "application/json");
    log_.SetStatus(sequence, res.status);
    return;
  }
  GameApi::Reply reply = handle();
  // Only the "code" inside the body changes; the HTTP status stays the handler's own.
  if (fault && fault->code) reply.body = ReplaceCode(reply.body, *fault->code);
  // The delay comes after the handler, so its changes are already made while the client still
  // waits, as with a lost or late answer.
  if (fault) Wait(fault->delayMs);
  res.status = reply.status;
  res.set_content(reply.body, "application/json");
  log_.SetStatus(sequence, reply.status);
}

void DevServer::AddRoutes() {
  // The part after the base path is both the API path and the fault key:
  // /tavrinhold-idle/users/data/save gives "users/data/save". The pattern spells out kBasePath, so
  // the two must change together.
  server_->Post(R"(/tavrinhold-idle/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
    std::string path = req.matches[1];
    Serve(req, res, path, [&] {
      return api_.Handle(path, HeaderOf(req, "Content-Type"), HeaderOf(req, "Authorization"), req.body);
    });
  });
  // One to nine digits keep the version below the int32 limit (at most 999999999) and let no path
  // separators through to SpecFile. The fixed part must agree with kSpecPathPrefix, or the "spec"
  // faults no longer match.
  server_->Get(R"(/tavrinhold/prod/tavrinhold-spec-(\d{1,9})\.json)",
               [this](const httplib::Request& req, httplib::Response& res) {
                 std::string version = req.matches[1];
                 Serve(req, res, req.path, [&] {
                   auto file = content_.SpecFile(version);
                   if (!file) return GameApi::Reply{404, "{\"code\":404,\"msg\":\"no such spec file\",\"data\":null}"};
                   return GameApi::Reply{200, std::move(*file)};
                 });
               });
}

void DevServer::AddInHouseRoutes() {
  // The in-house event, cross-promotion and tracking-status services: they answer and keep the
  // requests in the request log; the game ignores the replies beyond the fields below.
  server_->Post(kEventPath, [this](const httplib::Request& req, httplib::Response& res) {
    // The fault key is the whole request path here, with its leading slash, unlike the shortened
    // key of the game calls.
    Serve(req, res, req.path, [] { return GameApi::Reply{200, "{\"result\":\"ok\"}"}; });
  });
  server_->Post(kZorvInfoPath, [this](const httplib::Request& req, httplib::Response& res) {
    Serve(req, res, req.path, [] { return GameApi::Reply{200, "{\"show_on\":0,\"zorv_url\":\"\",\"zorv_image_info\":null}"}; });
  });
  server_->Post(kTrackingStatusPath, [this](const httplib::Request& req, httplib::Response& res) {
    Serve(req, res, req.path, [] { return GameApi::Reply{200, "{\"id\":1,\"app_name\":\"tavrinhold\",\"status\":0}"}; });
  });
}

namespace {

// The id is put into HTML without escaping, so only letters, digits, '-' and '_' may pass. Length
// and characters match the pattern of the thumbnail route.
bool IsVideoId(const std::string& id) {
  if (id.empty() || id.size() > 64) return false;
  for (char c : id) {
    // isalnum is undefined for negative values, which a plain char can hold for bytes above 127,
    // hence the cast.
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
  }
  return true;
}

std::string VideoTitle(const std::string& id) { return "Tavrinhold Idle - video " + id; }

// A 1 x 1 PNG: every thumbnail of the stand-in video service.
std::string Thumbnail() {
  // Decoded once, on the first call; C++ makes other threads wait for that initialization, so
  // several workers may call this together.
  static const std::string png = [] {
    const std::string b64 = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNkYAAAAAYAAjCB0C8AAAAASUVORK5CYII=";
    // Decoding writes three bytes for each four characters, so a buffer as long as the text is
    // large enough.
    std::string out(b64.size(), '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(b64.data()), static_cast<int>(b64.size()));
    out.resize(static_cast<size_t>(n) - 2);  // the base64 text ends in two pad characters
    return out;
  }();
  return png;
}

}  // namespace

void DevServer::AddVideoRoutes() {
  // A stand-in of the video service: watch pages whose script holds the player response, the
  // video-info endpoint, and thumbnails. Faults injected on these paths replace the pages.
  server_->Get(kVideoWatchPath, [this](const httplib::Request& req, httplib::Response& res) {
    // A missing parameter gives "", which IsVideoId refuses, so it ends in the same 404 as a
    // malformed id.
    std::string id = req.get_param_value("v");
    Serve(req, res, req.path, [&] {
      if (!IsVideoId(id)) return GameApi::Reply{404, "<html><body>no such video</body></html>"};
      Json player = Json::object();
      player["videoDetails"] = Json::object();
      player["videoDetails"]["videoId"] = id;
      player["videoDetails"]["title"] = VideoTitle(id);
      return GameApi::Reply{200, "<html><head><title>" + VideoTitle(id) +
                                     "</title></head><body><script>var initialPlayerResponse = " +
                                     base::WriteJson(player) + ";var meta = document.createElement('meta');</script>"
                                     "</body></html>"};
    });
  });
  server_->Get(kVideoInfoPath, [this](const httplib::Request& req, httplib::Response& res) {
    std::string id = req.get_param_value("video_id");
    Serve(req, res, req.path, [&] {
      if (!IsVideoId(id)) return GameApi::Reply{404, ""};
      Json player = Json::object();
      player["videoDetails"] = Json::object();
      player["videoDetails"]["title"] = VideoTitle(id);
      // The reply is a list of key=value pairs joined by '&', so the JSON is percent-encoded to
      // keep its own characters from splitting it: {" becomes %7B%22. The encoder lives in the
      // library's detail namespace, so check this call when the library is upgraded.
      return GameApi::Reply{200, "status=ok&player_response=" + httplib::detail::encode_query_param(base::WriteJson(player))};
    });
  });
  // The id only has to be well formed: every id gets the same picture.
  server_->Get(R"(/video/vi/([A-Za-z0-9_-]{1,64})/mqdefault\.jpg)", [this](const httplib::Request& req, httplib::Response& res) {
    Serve(req, res, req.path, [] { return GameApi::Reply{200, Thumbnail()}; });
  });
}

// When this returns false the response is already filled in, and the caller must end the request
// there.
bool DevServer::AdminAllowed(const httplib::Request& req, httplib::Response& res) const {
  if (!IsLoopbackPeer(req.remote_addr)) {
    AdminError(res, 403, "admin is for loopback peers only");
    return false;
  }
  // A web page in the developer's browser can reach loopback too: it cannot know the run's
  // secret, nor send a JSON content type without the browser asking the server first.
  if (!SameSecret(HeaderOf(req, kAdminSecretHeader), options_.adminSecret)) {
    AdminError(res, 403, std::string("admin needs the run's secret in ") + kAdminSecretHeader);
    return false;
  }
  // GET carries no body and is exempt. Other methods need the header even with an empty body, as
  // for /admin/requests/clear.
  if (req.method != "GET" && !IsJsonContentType(HeaderOf(req, "Content-Type"))) {
    AdminError(res, 415, "admin bodies are application/json");
    return false;
  }
  return true;
}

void DevServer::AddAdminRoutes() {
  // Every path under /admin/ passes this check before any route sees it, so a route added later
  // is covered too.
  server_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    // The prefix has no closing slash, so "/admin" itself is checked too. Unhandled passes the
    // request on to the routes; Handled sends the answer that AdminAllowed wrote.
    if (!req.path.starts_with("/admin")) return httplib::Server::HandlerResponse::Unhandled;
    return AdminAllowed(req, res) ? httplib::Server::HandlerResponse::Unhandled
                                  : httplib::Server::HandlerResponse::Handled;
  });
  // Wraps a handler so that an exception becomes a 500 in the usual {"ok":false,"error":...} form.
  // The handler is copied into the closure because the library keeps it long after this method
  // returns.
  auto admin = [](auto handler) {
    return [handler](const httplib::Request& req, httplib::Response& res) {
      try {
        handler(req, res);
      } catch (const std::exception& e) {
        AdminError(res, 500, e.what());
      }
    };
  };
  server_->Get("/admin/", admin([](const httplib::Request&, httplib::Response& res) {
                 res.set_content(kAdminHelp, "text/plain");
               }));
  server_->Get("/admin/requests", admin([this](const httplib::Request&, httplib::Response& res) {
                 Json list = Json::array();
                 // RequestLog() returns a copy, so the reply is built from a snapshot while other
                 // requests go on being logged.
                 for (const LoggedRequest& r : RequestLog()) {
                   Json j = Json::object();
                   j["method"] = r.method;
                   j["path"] = r.path;
                   // The first of each name, appended straight to the object's list: looking each
                   // name up in an ordered object would take time in the square of their number.
                   Json headers = Json::object();
                   auto& fields = headers.get_ref<Json::object_t&>();
                   std::unordered_set<std::string> seen;
                   for (const auto& [name, value] : r.headers) {
                     // Appending this way bypasses the object's own check for duplicate keys, so
                     // `seen` has to keep the names unique: of two Cookie headers, only the first
                     // is listed.
                     if (seen.insert(name).second) fields.Json::object_t::Container::emplace_back(name, value);
                   }
                   j["headers"] = std::move(headers);
                   j["body"] = r.body;
                   j["body_size"] = r.bodySize;
                   j["status"] = r.status;
                   list.push_back(std::move(j));
                 }
                 AdminReply(res, 200, std::move(list));
               }));
  server_->Post("/admin/requests/clear", admin([this](const httplib::Request&, httplib::Response& res) {
                  ClearRequestLog();
                  AdminOk(res);
                }));
  server_->Post("/admin/fault", admin([this](const httplib::Request& req, httplib::Response& res) {
                  Json body;
                  if (!AdminBody(req, res, body)) return;
                  std::string path = Get<std::string>(body, "path", "");
                  if (path.empty()) return AdminError(res, 400, "path is required");
                  Fault fault;
                  fault.httpStatus = Get<int>(body, "status", 0);
                  // The code is optional so that 0 can be told from absence: {"code":0} rewrites
                  // the reply's code to 0, while null or no key leaves it alone.
                  if (body.contains("code") && !body["code"].is_null()) fault.code = Get<int>(body, "code", 0);
                  fault.delayMs = Get<int>(body, "delay_ms", 0);
                  fault.drop = Get<bool>(body, "drop", false);
                  if (body.contains("body") && body["body"].is_string()) fault.rawBody = body["body"].get<std::string>();
                  // 0 stands for no status set and passes; 99 and 600 are refused before anything
                  // enters the fault table.
                  if (fault.httpStatus != 0 && (fault.httpStatus < 100 || fault.httpStatus > 599)) {
                    return AdminError(res, 400, "status must be an HTTP status");
                  }
                  InjectFault(path, fault, Get<int>(body, "count", 1));
                  AdminOk(res);
                }));
  server_->Post("/admin/faults/clear", admin([this](const httplib::Request&, httplib::Response& res) {
                  ClearFaults();
                  AdminOk(res);
                }));
  server_->Post("/admin/mail", admin([this](const httplib::Request& req, httplib::Response& res) {
                  Json body;
                  if (!AdminBody(req, res, body)) return;
                  Mail mail;
                  // Pairs each JSON key with its member of Mail, so all the 32-bit fields share
                  // one range check. The first bad value ends the call, and no mail is stored.
                  for (auto [key, field] : {std::pair{"uid", &Mail::uid}, std::pair{"sender_uid", &Mail::senderUid},
                                            std::pair{"reward_id", &Mail::rewardId},
                                            std::pair{"reward_count", &Mail::rewardCount}, std::pair{"tab", &Mail::tab}}) {
                    auto value = GetInt32(body, key, 0);
                    if (!value) return AdminError(res, 400, std::string(key) + " must be a 32-bit integer");
                    mail.*field = *value;
                  }
                  // An absent uid came out of the loop as 0 and is caught here.
                  if (mail.uid <= 0) return AdminError(res, 400, "uid is required");
                  mail.senderNickname = Get<std::string>(body, "sender_nickname", "");
                  mail.rewardType = Get<std::string>(body, "reward_type", "");
                  mail.title = Get<std::string>(body, "title", "");
                  mail.desc = Get<std::string>(body, "desc", "");
                  auto expire = body.find("expire_time");
                  // Get would turn an unusable value into 0, which means the default lifetime, so
                  // it is refused first.
                  if (expire != body.end() && !expire->is_null() && !base::GetInt64(*expire)) {
                    return AdminError(res, 400, "expire_time must be an integer");
                  }
                  mail.expireTime = Get<int64_t>(body, "expire_time", 0);
                  Json out = Json::object();
                  out["post_id"] = AddMail(mail);
                  AdminOk(res, std::move(out));
                }));
  server_->Post("/admin/status", admin([this](const httplib::Request& req, httplib::Response& res) {
                  Json body;
                  if (!AdminBody(req, res, body)) return;
                  // Starts from a fresh object, so each call replaces the whole status:
                  // {"status":1} alone also sets app_version back to 0.
                  GameApi::VersionStatus status;
                  status.status = Get<int32_t>(body, "status", 0);
                  status.appVersion = Get<int32_t>(body, "app_version", 0);
                  if (body.contains("isBannedMsg") && body["isBannedMsg"].is_string()) {
                    status.bannedMsg = body["isBannedMsg"].get<std::string>();
                  }
                  status.bannedExpired = Get<int64_t>(body, "isBannedExpired", 0);
                  SetVersionStatus(status);
                  AdminOk(res);
                }));
  server_->Post("/admin/spec-version", admin([this](const httplib::Request& req, httplib::Response& res) {
                  Json body;
                  if (!AdminBody(req, res, body)) return;
                  auto it = body.find("spec_version");
                  if (it == body.end() || it->is_null()) {
                    SetSpecVersion(std::nullopt);
                  } else {
                    auto v = base::GetInt64(*it);
                    // Checked before the cast, so a version beyond int32 is refused and not stored
                    // as another number.
                    if (!v || *v < 0 || *v > INT32_MAX) return AdminError(res, 400, "spec_version must be an int32");
                    SetSpecVersion(static_cast<int32_t>(*v));
                  }
                  AdminOk(res);
                }));
  server_->Post("/admin/ban", admin([this](const httplib::Request& req, httplib::Response& res) {
                  Json body;
                  if (!AdminBody(req, res, body)) return;
                  if (!SetBanned(Get<int32_t>(body, "uid", 0), Get<bool>(body, "banned", true))) {
                    return AdminError(res, 404, "no such uid");
                  }
                  AdminOk(res);
                }));
  server_->Post("/admin/skew", admin([this](const httplib::Request& req, httplib::Response& res) {
                  Json body;
                  if (!AdminBody(req, res, body)) return;
                  SetClockSkew(Get<int64_t>(body, "seconds", 0));
                  Json out = Json::object();
                  // Read after the skew is set, so the reply shows the new server time.
                  out["serverTime"] = ServerNow();
                  AdminOk(res, std::move(out));
                }));
  server_->Get("/admin/mails", admin([this](const httplib::Request& req, httplib::Response& res) {
                 // GetInt64 works on a Json value, so the query text is wrapped in one. The range
                 // test comes before the cast to int32 below.
                 auto uid = base::GetInt64(Json(req.get_param_value("uid")));
                 if (!uid || *uid <= 0 || *uid > INT32_MAX) return AdminError(res, 400, "uid required");
                 Json list = Json::array();
                 for (const Mail& m : Mails(static_cast<int32_t>(*uid))) {
                   Json j = Json::object();
                   j["post_id"] = m.postId;
                   j["sender_nickname"] = m.senderNickname;
                   j["reward_type"] = m.rewardType;
                   j["reward_id"] = m.rewardId;
                   j["reward_count"] = m.rewardCount;
                   j["title"] = m.title;
                   j["desc"] = m.desc;
                   j["expire_time"] = m.expireTime;
                   list.push_back(std::move(j));
                 }
                 res.set_content(base::WriteJson(list), "application/json");
               }));
  server_->Get("/admin/category", admin([this](const httplib::Request& req, httplib::Response& res) {
                 auto uid = base::GetInt64(Json(req.get_param_value("uid")));
                 std::string category = req.get_param_value("category");
                 // An unknown category is a 400, while a known one that holds nothing yet is a 404
                 // below.
                 if (!uid || !GameApi::IsCategory(category)) return AdminError(res, 400, "uid and category required");
                 auto json = StoredCategory(static_cast<int32_t>(*uid), category);
                 if (!json) return AdminError(res, 404, "never saved");
                 // The stored text is sent as it is, without being parsed and written again.
                 res.set_content(*json, "application/json");
               }));
  server_->Post("/admin/reset", admin([this](const httplib::Request&, httplib::Response& res) {
                  Reset();
                  AdminOk(res);
                }));
}

void DevServer::InjectFault(const std::string& path, const Fault& fault, int count) {
  faults_.Add(path, fault, count);
}

void DevServer::ClearFaults() { faults_.Clear(); }

// Expiry is judged by the server clock, so a forward skew can make waiting mails disappear from
// this list.
std::vector<Mail> DevServer::Mails(int32_t uid) { return store_.Mails(uid, clock_.Now()); }

int64_t DevServer::AddMail(Mail mail) {
  // At server time 1000000 the mail expires at 1604800. `mail` is a copy, so the caller's object
  // keeps its 0.
  if (mail.expireTime == 0) mail.expireTime = clock_.Now() + kDefaultMailLifetime;
  return store_.AddMail(mail);
}

void DevServer::SetVersionStatus(const GameApi::VersionStatus& status) { api_.SetVersionStatus(status); }

void DevServer::SetSpecVersion(std::optional<int32_t> version) { api_.SetSpecVersion(version); }

bool DevServer::SetBanned(int32_t uid, bool banned) {
  // The store decides first: for an unknown uid nothing in the chat is touched.
  if (!store_.SetBanned(uid, banned)) return false;
  if (banned) {
    api_.EndChat(uid);
    // chat_ is null when no chat directory is configured. Lifting a ban skips this whole block.
    if (chat_) chat_->Revoke(std::to_string(uid));
  }
  return true;
}

void DevServer::SetClockSkew(int64_t seconds) { clock_.SetSkew(seconds); }

std::optional<std::string> DevServer::StoredCategory(int32_t uid, const std::string& category) {
  return store_.Category(uid, category);
}

// Options, the admin secret, the port and the running chat parts stay as they are. The parts are
// cleared one after another with no lock around them all, so let calls in progress finish first.
// The reset call itself is not logged, so the log is left empty.
void DevServer::Reset() {
  store_.Reset();
  api_.ResetSettings();
  clock_.SetSkew(0);
  faults_.Clear();
  log_.Clear();
}

}  // namespace devserver
