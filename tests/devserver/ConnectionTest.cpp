// What the server does with connections: a taken port, oversized bodies, and crowds of idle or
// half-sent connections that must not hold up a normal request.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "tests/devserver/DevServerFixture.h"

namespace devserver {
namespace {

using base::Json;

int ConnectTo(int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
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
  EXPECT_THROW(second.Start(), std::runtime_error);
  EXPECT_EQ(Envelope(Post("version", Body(0)))["code"], 200);  // the first one still answers alone
}

TEST_F(DevServerTest, ABodyBeyondTheCapIsAnswered413) {
  SignedIn a = SignIn("big-body");
  const std::string huge = SaveBody(a.uid, {{"user", "{\"pad\":\"" + std::string(size_t{5} << 20, 'x') + "\"}"}});
  auto result = Post("users/data/save", huge, a.token);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 413);
  EXPECT_FALSE(server_->StoredCategory(a.uid, "user"));
  EXPECT_EQ(Envelope(Post("users/data/save", SaveBody(a.uid, {{"user", "{\"level\":2}"}}), a.token))["code"], 200);
}

TEST_F(DevServerTest, TwoHundredIdleOrHalfSentConnectionsDoNotHoldUpASave) {
  SignedIn a = SignIn("crowd");
  std::vector<int> crowd;
  const std::string halfSent =
      "POST /tavrinhold-idle/users/data/save HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
      "Content-Length: 100\r\n\r\n{\"uid\":";
  for (int i = 0; i < 200; ++i) {
    int fd = ConnectTo(port_);
    ASSERT_GE(fd, 0) << i;
    if (i % 2 == 1) {
      ASSERT_EQ(::send(fd, halfSent.data(), halfSent.size(), MSG_NOSIGNAL), static_cast<ssize_t>(halfSent.size()));
    }
    crowd.push_back(fd);
  }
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
  for (int fd : crowd) ::close(fd);
}

}  // namespace
}  // namespace devserver
