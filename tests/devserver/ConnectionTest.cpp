// What the server does with connections: a taken port, oversized bodies and header sections,
// trickling clients, and crowds of idle or half-sent connections that must not hold up a normal
// request.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>

#include "tests/devserver/DevServerFixture.h"
#include "tools/devserver/RequestLog.h"

namespace devserver {
namespace {

using base::Json;

// Opens a plain TCP connection to the server on loopback, optionally from a chosen local address.
// Returns a descriptor that the caller must close, or -1 when binding or connecting fails, in
// which case the socket is already closed.
int ConnectTo(int port, const char* from = nullptr) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (from) {
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, from, &local.sin_addr);
    // The local port stays 0 from the initialisation above, so the system picks a free one and
    // many connections can share the same source address.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
      ::close(fd);
      return -1;
    }
  }
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<uint16_t>(port));
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

TEST_F(DevServerTest, ASecondServerOnATakenPortFailsToStart) {
  DevServerOptions options;
  options.contentDir = contentDir_.string();
  options.port = port_;
  DevServer second(options);
  // Constructing the second server succeeds. The port is only taken in Start, so that is where the
  // error appears.
  EXPECT_THROW(second.Start(), std::runtime_error);
  EXPECT_EQ(Envelope(Post("version", Body(0)))["code"], 200);  // the first one still answers alone
}

TEST_F(DevServerTest, ABodyBeyondTheCapIsAnswered413) {
  SignedIn a = SignIn("big-body");
  // The padding alone is 5 * 1,048,576 = 5,242,880 bytes. The body is otherwise a well-formed save
  // with a valid token, so its size is the only reason to refuse it.
  const std::string huge = SaveBody(a.uid, {{"user", "{\"pad\":\"" + std::string(size_t{5} << 20, 'x') + "\"}"}});
  auto result = Post("users/data/save", huge, a.token);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 413);
  EXPECT_FALSE(server_->StoredCategory(a.uid, "user"));
  // A small save afterwards shows that the refusal left the session and the server usable.
  EXPECT_EQ(Envelope(Post("users/data/save", SaveBody(a.uid, {{"user", "{\"level\":2}"}}), a.token))["code"], 200);
}

TEST_F(DevServerTest, TwoHundredIdleOrHalfSentConnectionsDoNotHoldUpASave) {
  SignedIn a = SignIn("crowd");
  std::vector<int> crowd;
  // The headers are complete and promise 100 bytes of body, but only the 7 bytes of the opening
  // key follow. A server that reads such a request has to wait for the rest.
  const std::string halfSent =
      "POST /tavrinhold-idle/users/data/save HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
      "Content-Length: 100\r\n\r\n{\"uid\":";
  for (int i = 0; i < 200; ++i) {
    int fd = ConnectTo(port_);
    ASSERT_GE(fd, 0) << i;
    // Even connections send nothing at all and odd ones stop inside the body, so both kinds of
    // waiting are present in equal number.
    if (i % 2 == 1) {
      ASSERT_EQ(::send(fd, halfSent.data(), halfSent.size(), MSG_NOSIGNAL), static_cast<ssize_t>(halfSent.size()));
    }
    crowd.push_back(fd);
  }
  // A new client needs a new connection, which has to be accepted behind the whole crowd. Its read
  // time-out of 10 s is far above the limit checked below, so a slow answer fails on the measured
  // time and not as a broken call.
  httplib::Client fresh("127.0.0.1", port_);
  fresh.set_read_timeout(10, 0);
  auto start = std::chrono::steady_clock::now();
  httplib::Headers headers{{"Authorization", "Bearer " + a.token}};
  auto result = fresh.Post("/tavrinhold-idle/users/data/save", headers, SaveBody(a.uid, {{"user", "{\"level\":9}"}}),
                           "application/json");
  auto elapsed = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
  EXPECT_LT(elapsed, std::chrono::milliseconds(1000));
  EXPECT_EQ(server_->StoredCategory(a.uid, "user"), "{\"level\":9}");
  // The crowd is closed only now, so every one of these sockets was held open by the client while
  // the save was timed.
  for (int fd : crowd) ::close(fd);
}

// Whether the server closed `fd` within `limit` (reading and dropping what it sent first).
bool ClosedWithin(int fd, std::chrono::milliseconds limit, std::string* answer = nullptr) {
  // The deadline is fixed once, so a server that keeps sending can't stretch the wait by doing so.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  char buffer[4096];
  while (true) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    // A time-out or an interrupted poll goes back to the check of the deadline, which is what ends
    // the loop.
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    // Zero is an orderly close and a negative value an error such as a reset. Both count as
    // closed.
    if (n <= 0) return true;
    if (answer) answer->append(buffer, static_cast<size_t>(n));
  }
}

// A header line every 300 ms keeps every single read within its time-out, but the whole header
// section has a deadline.
TEST_F(DevServerTest, ATricklingClientIsCutAtTheHeaderDeadline) {
  DevServerOptions options;
  options.contentDir = contentDir_.string();
  options.headerDeadlineMs = 1000;
  StartServer(options);
  int fd = ConnectTo(port_);
  ASSERT_GE(fd, 0);
  const auto start = std::chrono::steady_clock::now();
  // Only the request line is sent. The blank line that would end the headers never follows, so the
  // request can't complete by itself.
  const std::string line = "POST /tavrinhold-idle/version HTTP/1.1\r\n";
  ASSERT_GT(::send(fd, line.data(), line.size(), MSG_NOSIGNAL), 0);
  bool closed = false;
  // Twenty rounds of 300 ms are a limit of about 6 s for a server that never cuts the connection.
  // With the deadline at 1000 ms the close is expected in about the fourth round.
  for (int i = 0; i < 20 && !closed; ++i) {
    const std::string header = "X-Slow-" + std::to_string(i) + ": 1\r\n";
    ::send(fd, header.data(), header.size(), MSG_NOSIGNAL);
    // This wait is also the pause between two header lines, and it ends early as soon as the
    // server closes.
    closed = ClosedWithin(fd, std::chrono::milliseconds(300));
  }
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_TRUE(closed);
  // The upper bound leaves 1.5 s beyond the configured deadline for a slow machine.
  EXPECT_LT(elapsed, std::chrono::milliseconds(2500));
  ::close(fd);
}

// 1,100 slow connections from one address: it gets its share of connections and no more, so a
// normal call from elsewhere is answered at once.
TEST_F(DevServerTest, AThousandSlowConnectionsFromOnePeerDoNotDelayANormalCall) {
  SignedIn a = SignIn("crowd");
  std::vector<int> crowd;
  const std::string partial = "POST /tavrinhold-idle/version HTTP/1.1\r\nHost: x\r\n";
  for (int i = 0; i < 1100; ++i) {
    int fd = ConnectTo(port_, "127.0.0.2");
    ASSERT_GE(fd, 0) << i;
    ::send(fd, partial.data(), partial.size(), MSG_NOSIGNAL);
    crowd.push_back(fd);
  }
  httplib::Client fresh("127.0.0.1", port_);
  fresh.set_read_timeout(10, 0);
  const auto start = std::chrono::steady_clock::now();
  auto result = fresh.Post("/tavrinhold-idle/users/data/save", {{"Authorization", "Bearer " + a.token}},
                           SaveBody(a.uid, {{"user", "{\"level\":9}"}}), "application/json");
  const auto elapsed = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
  EXPECT_LT(elapsed, std::chrono::milliseconds(1000));
  // Those beyond the share are closed at once, the others hold on.
  const size_t beyond = crowd.size() - DevServerOptions{}.maxConnectionsPerPeer;
  std::vector<pollfd> polls;
  for (int fd : crowd) polls.push_back({fd, POLLIN, 0});
  size_t closed = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (closed < beyond && std::chrono::steady_clock::now() < deadline) {
    ::poll(polls.data(), polls.size(), 100);
    // The count starts again in each pass, because a closed socket is reported by every poll and
    // would otherwise be counted repeatedly.
    closed = 0;
    for (const pollfd& p : polls) closed += (p.revents & (POLLIN | POLLHUP)) ? 1 : 0;
  }
  // Equality checks both sides: no connection beyond the share stays open, and none within it has
  // been dropped.
  EXPECT_EQ(closed, beyond);
  for (int fd : crowd) ::close(fd);
}

// Too many headers, or too many bytes of them, are answered 431 and never reach the log; a
// request within the caps is logged with what it sent, and the log lists fast.
TEST_F(DevServerTest, AHundredThousandHeadersAreAnswered431AndTheLogStaysSmall) {
  // Clears what earlier calls left in the log, so that the check for an empty log and the later
  // count of one entry mean these requests alone.
  server_->ClearRequestLog();
  struct Case {
    size_t headers;
    size_t valueBytes;
  };
  // The first two rows go over the number of headers, by far and then with just 101 short ones.
  // The third has only ten but 80,000 bytes of values, so it is the size that is refused.
  for (const Case& c : {Case{100000, 1}, Case{101, 1}, Case{10, 8000}}) {
    int fd = ConnectTo(port_);
    ASSERT_GE(fd, 0);
    std::string request = "POST /tavrinhold-idle/version HTTP/1.1\r\nHost: x\r\n";
    for (size_t i = 0; i < c.headers; ++i) request += "X-H" + std::to_string(i) + ": " + std::string(c.valueBytes, 'v') + "\r\n";
    request += "Content-Type: application/json\r\nContent-Length: 2\r\n\r\n{}";
    size_t sent = 0;
    while (sent < request.size()) {
      ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
      // The server may answer and close before it has read everything, so a failed send isn't an
      // error here. The answer is read afterwards either way.
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
    std::string answer;
    EXPECT_TRUE(ClosedWithin(fd, std::chrono::seconds(5), &answer));
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix
    // without scanning the whole answer.
    EXPECT_EQ(answer.rfind("HTTP/1.1 431", 0), 0u) << c.headers << ": " << answer.substr(0, 40);
    ::close(fd);
  }
  EXPECT_TRUE(server_->RequestLog().empty());

  httplib::Headers many;
  // 90 headers of 500 bytes are 45,000 bytes of values, within both caps, so this request is
  // logged with its values uncut.
  for (int i = 0; i < 90; ++i) many.emplace("X-H" + std::to_string(i), std::string(500, 'v'));
  auto ok = client_->Post("/tavrinhold-idle/version", many, base::WriteJson(Body(0)), "application/json");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->status, 200);
  auto log = server_->RequestLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_LE(log[0].headers.size(), RequestLog::kHeaderLimit);
  EXPECT_EQ(log[0].Header("X-H7"), std::string(500, 'v'));
  auto listed = client_->Get("/admin/requests");
  ASSERT_TRUE(listed);
  EXPECT_EQ((*base::ParseJson(listed->body))[0]["headers"]["X-H89"], std::string(500, 'v'));
}

// The log keeps a bounded copy of whatever it is handed.
TEST(RequestLogTest, KeepsBoundedHeaders) {
  RequestLog log(10, 100);
  LoggedRequest request;
  // The first ten values are far too long and the rest are short but far too many, so one request
  // tests both the limit on length and the limit on count.
  for (int i = 0; i < 100000; ++i) request.headers.emplace_back("X-" + std::to_string(i), std::string(i < 10 ? 50000 : 8, 'v'));
  log.Add(std::move(request));
  auto entries = log.Entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].headers.size(), RequestLog::kHeaderLimit);
  for (const auto& [name, value] : entries[0].headers) EXPECT_LE(value.size(), RequestLog::kHeaderValueLimit);
}

}  // namespace
}  // namespace devserver
