/*
 * Tests the web client against a real HTTP or TLS server on the loopback address. The server runs
 * on its own thread and its handlers record the requests they get, while the test thread sends
 * requests and calls Pump until the replies are delivered. Tests can then compare both ends, which
 * matters where a request must not go out or a redirect must not be followed. Handlers that wait
 * are released by the server's destructor, so a test that gives up on them need not sit out the
 * full delay.
 */
#include "platform/WebClient.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "TempDir.h"
#include "tests/support/LoopbackCertificates.h"
#include "base/Log.h"
#include "platform/NetworkReachability.h"

using namespace std::chrono_literals;
using platform::WebClient;
using platform::WebMethod;
using platform::WebRequest;
using platform::WebResponse;

namespace {

// A loopback port nothing listens on: bound, read and released again.
int FreeLoopbackPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 asks the system to choose a free port. getsockname then writes the choice back into
  // addr in network byte order, hence the ntohs below.
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

// Holds all 256 byte values and some multi-byte text, so a body cut at a NUL or altered by a text
// conversion will not compare equal.
std::string AllBytes() {
  std::string s;
  for (int i = 0; i < 256; ++i) s += static_cast<char>(i);
  return s + "기사 ✓";
}

// Spins the client's Pump() until `done` holds or the deadline passes.
bool PumpUntil(WebClient& client, const std::function<bool()>& done,
               std::chrono::milliseconds deadline = 10s) {
  auto end = std::chrono::steady_clock::now() + deadline;
  // The condition is tested before the clock, so work that is already finished counts even if the
  // deadline has passed.
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    client.Pump();
    std::this_thread::yield();
  }
  return true;
}

// Sends one request and turns its callback into a return value. An empty result means no reply
// came within the ten seconds of PumpUntil, so callers assert on it before reading fields. A
// failed request still yields a response, with status 0.
std::optional<WebResponse> RunToEnd(WebClient& client, WebRequest request) {
  std::optional<WebResponse> got;
  client.Send(std::move(request), [&](const WebResponse& r) { got = r; });
  PumpUntil(client, [&] { return got.has_value(); });
  return got;
}

// One request as the server saw it. The headers are a multimap because a name may occur more than
// once, and lookups in it are case-sensitive.
struct Received {
  std::string method;
  std::string path;
  std::string body;
  std::multimap<std::string, std::string> headers;
};

// A loopback server (plain or TLS) on an ephemeral port, with the handlers the tests use.
class LoopbackServer {
 public:
  // Takes a ready-made server so that plain and TLS tests share the same handlers. They are all
  // registered before the accept thread starts, so no request can arrive while the list is still
  // growing.
  explicit LoopbackServer(std::unique_ptr<httplib::Server> server) : server_(std::move(server)) {
    auto& s = *server_;
    s.Get("/ok", [this](const httplib::Request& q, httplib::Response& r) {
      Record(q);
      r.set_content("hello", "text/plain");
    });
    // The path names the status to answer with: /status/404 replies with code 404 and the body
    // "status 404".
    s.Get(R"(/status/(\d+))", [this](const httplib::Request& q, httplib::Response& r) {
      Record(q);
      r.status = std::stoi(q.matches[1]);
      r.set_content("status " + std::string(q.matches[1]), "text/plain");
    });
    s.Get("/binary", [this](const httplib::Request& q, httplib::Response& r) {
      Record(q);
      r.set_content(AllBytes(), "application/octet-stream");
    });
    s.Get("/redirect", [this](const httplib::Request& q, httplib::Response& r) {
      Record(q);
      r.set_redirect("/ok", 302);
    });
    s.Get("/slow", [this](const httplib::Request& q, httplib::Response& r) {
      Record(q);
      std::unique_lock lock(mutex_);
      // Holds the reply for up to 3 seconds, or until the destructor sets release_. The mutex is
      // free during the wait, so other handlers can still record their requests.
      released_.wait_for(lock, 3s, [this] { return release_; });
      r.set_content("late", "text/plain");
    });
    s.Get("/big", [this](const httplib::Request& q, httplib::Response& r) {
      Record(q);
      r.set_content(std::string(5000, 'x'), "application/octet-stream");
    });
    // Without a length: the cap must hold while the bytes come.
    s.Get("/big-chunked", [this](const httplib::Request& q, httplib::Response& r) {
      Record(q);
      // The provider is called repeatedly with the number of bytes sent so far. In steps of 500 it
      // writes ten chunks, then sees offset 5000 and ends the reply.
      r.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
        if (offset >= 5000) {
          sink.done();
          return true;
        }
        std::string chunk(500, 'y');
        return sink.write(chunk.data(), chunk.size());
      });
    });
    // A slow but live line: six chunks 150 ms apart.
    s.Get("/steady", [this](const httplib::Request& q, httplib::Response& r) {
      Record(q);
      r.set_chunked_content_provider("text/plain", [this](size_t offset, httplib::DataSink& sink) {
        // Six chunks of 200 make the 1200 bytes the test expects. With 150 ms before each, the
        // reply takes about 900 ms, three times the connect time-out that test sets.
        if (offset >= 6 * 200) {
          sink.done();
          return true;
        }
        std::unique_lock lock(mutex_);
        released_.wait_for(lock, 150ms, [this] { return release_; });
        std::string chunk(200, 's');
        return sink.write(chunk.data(), chunk.size());
      });
    });
    // A line that goes dead after its first bytes.
    s.Get("/stall", [this](const httplib::Request& q, httplib::Response& r) {
      Record(q);
      r.set_chunked_content_provider("text/plain", [this](size_t offset, httplib::DataSink& sink) {
        // The first call has offset 0 and sends five bytes at once. The next one comes with offset
        // 5 and stays silent for up to 5 seconds.
        if (offset > 0) {
          std::unique_lock lock(mutex_);
          released_.wait_for(lock, 5s, [this] { return release_; });
          sink.done();
          return true;
        }
        return sink.write("first", 5);
      });
    });
    auto echo = [this](const httplib::Request& q, httplib::Response& r) {
      Record(q);
      r.set_content(q.body, "application/octet-stream");
    };
    s.Post("/echo", echo);
    s.Put("/echo", echo);
    s.Delete("/echo", echo);

    // Binding happens on the constructing thread, so the port is known before a URL is built. If
    // it fails no thread is started, and the tests notice through Port().
    port_ = s.bind_to_any_port("127.0.0.1");
    if (port_ > 0) {
      thread_ = std::thread([this] { server_->listen_after_bind(); });
      // A stop() that comes before the accept loop runs is lost, and the join would hang.
      while (!server_->is_running()) std::this_thread::yield();
    }
  }

  ~LoopbackServer() {
    {
      // The flag is set under the mutex so that a handler about to sleep cannot miss the wake-up.
      // Waiting handlers must be let go before stop and join, or the destructor would sit out
      // their delays.
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
  }

  int Port() const { return port_; }
  std::string Url(const std::string& scheme, const std::string& path) const {
    return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Returns a copy, so the caller can read it while server threads go on recording.
  std::vector<Received> Requests() {
    std::lock_guard lock(mutex_);
    return received_;
  }
  size_t Hits(const std::string& path) {
    size_t n = 0;
    // Requests takes the lock itself. Locking here as well would deadlock, since std::mutex is not
    // recursive.
    for (const auto& r : Requests()) n += r.path == path ? 1 : 0;
    return n;
  }

 private:
  void Record(const httplib::Request& q) {
    // The copy is built before the lock is taken, so the mutex is held only for the push.
    Received r{q.method, q.path, q.body, {}};
    for (const auto& [k, v] : q.headers) r.headers.emplace(k, v);
    std::lock_guard lock(mutex_);
    received_.push_back(std::move(r));
  }

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = -1;
  // Guards release_ and received_, which are shared between the server's threads and the test
  // thread.
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
  std::vector<Received> received_;
};

class WebClientTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes the test body be skipped, so no request goes to a server that
  // could not bind.
  void SetUp() override { ASSERT_GT(server.Port(), 0); }
  std::string Url(const std::string& path) const { return server.Url("http", path); }

  LoopbackServer server{std::make_unique<httplib::Server>()};
};

}  // namespace

TEST_F(WebClientTest, StatusAndBodyBytesOfConcurrentRequests) {
  struct Case {
    std::string path;
    long status;
    std::string body;
  };
  const std::vector<Case> cases = {
      {"/ok", 200, "hello"},
      {"/status/404", 404, "status 404"},
      {"/status/500", 500, "status 500"},
      {"/status/204", 204, ""},
      {"/binary", 200, AllBytes()},
      {"/redirect", 302, ""},  // handed back as is; the target is never asked for
  };
  WebClient client;
  std::map<std::string, WebResponse> got;
  for (const auto& c : cases) {
    // Each callback keeps its own copy of the path as the key, so the replies may come in any
    // order and still land in the right entry.
    client.Get(Url(c.path), {}, [&got, path = c.path](const WebResponse& r) { got[path] = r; });
  }
  // Nothing has been pumped yet, so all six requests still count as pending even if the server has
  // already answered some.
  EXPECT_EQ(client.PendingCount(), cases.size());
  ASSERT_TRUE(PumpUntil(client, [&] { return got.size() == cases.size(); }));
  EXPECT_EQ(client.PendingCount(), 0u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const WebResponse& r = got[c.path];
    EXPECT_EQ(r.status, c.status);
    if (c.path != "/redirect") {
      EXPECT_EQ(r.body, c.body);
    }
    // Success means a status below 400, so the 302 counts as one too. The error text is filled
    // from 400 up: 404 has one, 204 has none.
    EXPECT_EQ(r.Succeeded(), c.status < 400);
    EXPECT_EQ(!r.error.empty(), c.status >= 400);
  }
  EXPECT_EQ(server.Hits("/ok"), 1u);  // only the direct request, not the redirect's target
}

TEST_F(WebClientTest, MethodsSendTheirBodyAndHeadersExactly) {
  // The length is given because of the NUL inside: 6 bytes up to the second-last quote, 3 for the
  // Korean letter, 2 to close, 1 NUL and 4 for the tail make 16.
  const std::string body = std::string("{\"a\":\"\xEA\xB8\xB0\"}\0tail", 16);
  WebClient client;
  for (WebMethod method : {WebMethod::Post, WebMethod::Put, WebMethod::Delete}) {
    const char* name = WebRequest::MethodName(method);
    SCOPED_TRACE(name);
    WebRequest request{method, Url("/echo"),
                       {{"Content-Type", "application/json"}, {"X-Trace", "a b;c"}},
                       body};
    auto r = RunToEnd(client, request);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body, body);
    // Requests run one at a time here, so the last one recorded is the one just sent.
    const Received seen = server.Requests().back();
    EXPECT_EQ(seen.method, name);
    EXPECT_EQ(seen.body, body);
    // Collects every value under a name, so a header sent twice gives two entries and fails the
    // comparison with one.
    auto header = [&](const std::string& key) {
      auto [b, e] = seen.headers.equal_range(key);
      std::vector<std::string> values;
      for (auto it = b; it != e; ++it) values.push_back(it->second);
      return values;
    };
    EXPECT_EQ(header("Content-Type"), std::vector<std::string>{"application/json"});
    EXPECT_EQ(header("X-Trace"), std::vector<std::string>{"a b;c"});
    // An Expect header would ask the server for a go-ahead before the body is sent.
    EXPECT_TRUE(header("Expect").empty());
  }
  // A "{}" body goes out as exactly those two bytes.
  auto r = RunToEnd(client, {WebMethod::Post, Url("/echo"), {{"Content-Type", "application/json"}}, "{}"});
  ASSERT_TRUE(r);
  EXPECT_EQ(server.Requests().back().body, "{}");
}

TEST_F(WebClientTest, HeaderWithALineBreakIsRefusedUnsent) {
  WebClient client;
  // If sent as is, the line break would turn the rest of the value into a second header, X-Evil.
  // The refusal is reported like a failed connection, with status 0 and an error text.
  auto r = RunToEnd(client, {WebMethod::Post, Url("/echo"), {{"Authorization", "Bearer x\r\nX-Evil: 1"}}, "{}"});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 0);
  EXPECT_FALSE(r->error.empty());
  EXPECT_EQ(server.Hits("/echo"), 0u);
}

TEST_F(WebClientTest, AuthorisedCallsLeaveNoSecretInTheLog) {
  const std::string token = "tok-3f9a8c71d2";
  const std::string body = "{\"nickname\":\"secret-body-text\"}";
  base::LogCapture log;
  WebClient client;
  // Covers one success and one server error. Both requests carry the token and the body, the GET
  // as well.
  for (const std::string path : {"/echo", "/status/500"}) {
    WebRequest request{path == "/echo" ? WebMethod::Post : WebMethod::Get, Url(path),
                       {{"Authorization", "Bearer " + token}}, body};
    ASSERT_TRUE(RunToEnd(client, request));
  }
  // Makes sure first that the token really was sent; otherwise its absence from the log would say
  // nothing.
  EXPECT_EQ(server.Requests().front().headers.find("Authorization")->second, "Bearer " + token);
  EXPECT_TRUE(log.Contains("POST " + Url("/echo") + " -> 200"));
  EXPECT_TRUE(log.Contains("GET " + Url("/status/500") + " -> 500"));
  for (const auto& line : log.Lines()) {
    EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("secret-body-text"), std::string::npos) << line.text;
  }
}

TEST_F(WebClientTest, TimeOutAndRefusedConnectionReportStatusZero) {
  WebClient::Settings settings;
  settings.timeout = 200ms;
  WebClient client(settings);
  auto start = std::chrono::steady_clock::now();
  auto slow = RunToEnd(client, {WebMethod::Get, Url("/slow"), {}, {}});
  auto elapsed = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(slow);
  EXPECT_EQ(slow->status, 0);
  EXPECT_TRUE(slow->body.empty());
  EXPECT_FALSE(slow->error.empty());
  // The handler holds its reply for up to 3 seconds, so the 200 ms limit is what ends the request.
  // The bounds leave room for timer slack, yet tell a time-out from an instant failure and from
  // the late reply.
  EXPECT_GE(elapsed, 150ms);
  EXPECT_LT(elapsed, 2s);

  // A loopback port that was just free has no listener.
  auto refused = RunToEnd(client, {WebMethod::Get, "http://127.0.0.1:" + std::to_string(FreeLoopbackPort()) + "/", {}, {}});
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 0);
  EXPECT_FALSE(refused->error.empty());
}

TEST_F(WebClientTest, AReplyLargerThanTheCapIsGivenUpAndNotHandedOn) {
  WebClient::Settings settings;
  // Both paths produce 5000 bytes against a cap of 4000. /big announces its length in advance,
  // while /big-chunked does not, so there the bytes must be counted as they arrive.
  settings.maxReplyBytes = 4000;
  WebClient client(settings);
  for (const char* path : {"/big", "/big-chunked"}) {
    auto big = RunToEnd(client, {WebMethod::Get, Url(path), {}, {}});
    ASSERT_TRUE(big) << path;
    EXPECT_EQ(big->status, 0) << path;
    EXPECT_TRUE(big->body.empty()) << path;
    EXPECT_NE(big->error.find("larger than 4000 bytes"), std::string::npos) << big->error;
  }
  // These 266 bytes are well under the cap, and the same client still delivers them whole after
  // giving up two replies.
  auto small = RunToEnd(client, {WebMethod::Get, Url("/binary"), {}, {}});
  ASSERT_TRUE(small);
  EXPECT_EQ(small->body, AllBytes());

  // A request may set a lower cap of its own (a picture cache), which the transfer keeps to.
  WebClient roomy;
  for (const char* path : {"/big", "/big-chunked"}) {
    WebRequest capped{WebMethod::Get, Url(path), {}, {}};
    capped.maxReplyBytes = 4000;
    auto big = RunToEnd(roomy, capped);
    ASSERT_TRUE(big) << path;
    EXPECT_TRUE(big->body.empty()) << path;
    EXPECT_NE(big->error.find("larger than 4000 bytes"), std::string::npos) << big->error;
  }
  // Without a cap of its own the same request gets all 5000 bytes, so the earlier limits did not
  // stick to the client.
  auto whole = RunToEnd(roomy, {WebMethod::Get, Url("/big"), {}, {}});
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->status, 200) << whole->error;
}

// The connect time-out covers connecting only, and a slow but live transfer is not cut by a
// total; a transfer that stalls is given up by the low-speed limit.
TEST_F(WebClientTest, SlowTransferFinishesAndAStalledOneIsGivenUp) {
  WebClient::Settings settings;
  settings.connectTimeout = 300ms;
  // Less than 100 bytes per second over one second counts as stalled. /steady sends 200 bytes
  // every 150 ms, about 1333 per second, and passes; /stall sends 5 bytes and then nothing.
  settings.lowSpeedBytesPerSecond = 100;
  settings.lowSpeedWindow = 1s;
  WebClient client(settings);
  auto steady = RunToEnd(client, {WebMethod::Get, Url("/steady"), {}, {}});
  ASSERT_TRUE(steady);
  EXPECT_EQ(steady->status, 200) << steady->error;
  EXPECT_EQ(steady->body, std::string(1200, 's'));

  auto start = std::chrono::steady_clock::now();
  auto stalled = RunToEnd(client, {WebMethod::Get, Url("/stall"), {}, {}});
  ASSERT_TRUE(stalled);
  EXPECT_EQ(stalled->status, 0);
  EXPECT_FALSE(stalled->error.empty());
  // The server would keep the line open for 5 seconds, so ending within 4 shows that the client
  // gave up first.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 4s);
}

TEST_F(WebClientTest, OnlyHttpAndHttpsAreSpoken) {
  TempDir dir;
  WebClient client;
  // The folder exists, so a client that did speak file URLs would not fail for want of a target.
  auto r = RunToEnd(client, {WebMethod::Get, "file://" + dir.Path(), {}, {}});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 0);
  EXPECT_FALSE(r->error.empty());
}

TEST_F(WebClientTest, ShutdownCancelsRequestsInFlightWithoutCallingBack) {
  bool called = false;
  auto start = std::chrono::steady_clock::now();
  {
    WebClient client;
    client.Get(Url("/slow"), {}, [&](const WebResponse&) { called = true; });
    // Waits until the handler has recorded the request, so the client is destroyed during a
    // running transfer and not with one still queued.
    ASSERT_TRUE(PumpUntil(client, [&] { return server.Hits("/slow") == 1; }));
  }
  EXPECT_FALSE(called);
  // The handler would hold its reply for 3 seconds, so less than 2 shows that the destructor
  // cancels instead of waiting for it.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
}

TEST_F(WebClientTest, ACallbackThatThrowsDoesNotStopTheOthers) {
  WebClient client;
  int delivered = 0;
  base::LogCapture log;
  client.Get(Url("/ok"), {}, [](const WebResponse&) { throw std::runtime_error("boom"); });
  client.Get(Url("/ok"), {}, [&](const WebResponse&) { ++delivered; });
  // Reaching 0 also shows that the request whose callback threw is taken off the pending count.
  ASSERT_TRUE(PumpUntil(client, [&] { return client.PendingCount() == 0; }));
  EXPECT_EQ(delivered, 1);
  EXPECT_TRUE(log.Contains("boom", base::LogLevel::Exception));
}

TEST(NetworkReachability, OverrideWinsUntilCleared) {
  platform::NetworkReachability::SetOverride(false);
  EXPECT_FALSE(WebClient::IsReachable());
  platform::NetworkReachability::SetOverride(true);
  EXPECT_TRUE(WebClient::IsReachable());
  // Clearing the override hands the answer back to the real network state. That differs between
  // machines, so only the override itself is checked.
  platform::NetworkReachability::SetOverride(std::nullopt);
  EXPECT_FALSE(platform::NetworkReachability::Override().has_value());
}

class WebClientTlsTest : public ::testing::Test {
 protected:
  // The order of these members matters, as each needs the one before: certs gets the path of dir,
  // and server takes its files from certs. They are destroyed in reverse, so the folder goes last.
  TempDir dir;
  LoopbackCertificates certs{dir.Path()};
  LoopbackServer server{
      std::make_unique<httplib::SSLServer>(certs.CertFile().c_str(), certs.KeyFile().c_str())};
};

TEST_F(WebClientTlsTest, SelfSignedPeerIsRefusedUntilItsAuthorityIsConfigured) {
  ASSERT_GT(server.Port(), 0);
  // The certificate is checked against the host in the URL, so the address and the DNS name are
  // two separate cases.
  for (const std::string host : {"127.0.0.1", "localhost"}) {
    SCOPED_TRACE(host);
    const std::string url = "https://" + host + ":" + std::to_string(server.Port()) + "/ok";
    {
      WebClient client;
      auto r = RunToEnd(client, {WebMethod::Get, url, {}, {}});
      ASSERT_TRUE(r);
      EXPECT_EQ(r->status, 0);
      // The error must mention the certificate, so that a plain connection failure does not pass
      // for a refusal.
      EXPECT_NE(r->error.find("certificate"), std::string::npos) << r->error;
    }
    WebClient::Settings settings;
    // Only the authority file is added and the URL stays the same, so a success now shows that the
    // refusal above was a matter of trust.
    settings.extraCaFile = certs.CaFile();
    WebClient client(settings);
    auto r = RunToEnd(client, {WebMethod::Get, url, {}, {}});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200) << r->error;
    EXPECT_EQ(r->body, "hello");
  }
  EXPECT_EQ(server.Hits("/ok"), 2u);  // the refused handshakes never reached the handler
}

TEST(WebClientTls, TrustedAuthorityDoesNotCoverAnotherHostName) {
  TempDir dir;
  // The certificate names other.example while the request goes to 127.0.0.1. The authority is
  // configured below, so the name mismatch is the one reason left to refuse.
  LoopbackCertificates certs(dir.Path(), "DNS:other.example");
  LoopbackServer server(
      std::make_unique<httplib::SSLServer>(certs.CertFile().c_str(), certs.KeyFile().c_str()));
  ASSERT_GT(server.Port(), 0);
  WebClient::Settings settings;
  settings.extraCaFile = certs.CaFile();
  WebClient client(settings);
  auto r = RunToEnd(client, {WebMethod::Get, server.Url("https", "/ok"), {}, {}});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 0);
  EXPECT_NE(r->error.find("127.0.0.1"), std::string::npos) << r->error;
  EXPECT_EQ(server.Hits("/ok"), 0u);
}
