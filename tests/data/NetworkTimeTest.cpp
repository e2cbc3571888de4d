#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/DateTime.h"
#include "base/Log.h"
#include "data/SntpClient.h"
#include "data/TimeManager.h"
#include "engine/HeadlessHost.h"

namespace {

using base::DateTime;

void PutBigEndian32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v >> 24);
  p[1] = static_cast<uint8_t>(v >> 16);
  p[2] = static_cast<uint8_t>(v >> 8);
  p[3] = static_cast<uint8_t>(v);
}

// A server answer whose transmit time is `time` (whole seconds).
std::vector<uint8_t> Answer(DateTime time, uint8_t first = 0x24, uint8_t stratum = 2) {
  std::vector<uint8_t> a(48, 0);
  a[0] = first;  // no leap warning, version 4, server mode
  a[1] = stratum;
  const int64_t seconds = (time - DateTime(1900, 1, 1)).Ticks() / base::TimeSpan::TicksPerSecond;
  PutBigEndian32(a.data() + 40, static_cast<uint32_t>(seconds));
  return a;
}

TEST(NetworkTimeAnswer, TransmitTimestampPlusHalfTheRoundTrip) {
  uint8_t a[48] = {};
  EXPECT_EQ(SntpClient::TimeFromAnswer(a, 0), DateTime(1900, 1, 1));
  PutBigEndian32(a + 44, 0x80000000u);  // half a second
  EXPECT_EQ(SntpClient::TimeFromAnswer(a, 0), DateTime(1900, 1, 1).AddTicks(5'000'000));
  EXPECT_EQ(SntpClient::TimeFromAnswer(a, 7), DateTime(1900, 1, 1).AddTicks(5'000'003));
  PutBigEndian32(a + 40, 0xFFFFFFFFu);
  EXPECT_EQ(SntpClient::TimeFromAnswer(a, 0),
            DateTime(1900, 1, 1).AddTicks(INT64_C(0xFFFFFFFF) * 10'000'000 + 5'000'000));

  const DateTime t(2026, 3, 1, 12, 0, 0);
  struct Case {
    std::vector<uint8_t> datagram;
    bool valid;
  };
  std::vector<uint8_t> shorter = Answer(t);
  shorter.resize(47);
  std::vector<uint8_t> longer = Answer(t);
  longer.resize(68, 0xAB);  // a key id and digest after the header
  const Case cases[] = {
      {Answer(t), true},
      {longer, true},
      {shorter, false},
      {Answer(t, 0x23), false},        // client mode
      {Answer(t, 0xE4), false},        // leap indicator 3: not synchronised
      {Answer(t, 0x24, 0), false},     // stratum 0: kiss-o'-death
      {Answer(DateTime(1900, 1, 1)), false},  // no transmit time
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto parsed =
        SntpClient::ParseAnswer(cases[i].datagram.data(), cases[i].datagram.size(), 0);
    EXPECT_EQ(parsed.has_value(), cases[i].valid) << i;
    if (parsed) {
      EXPECT_EQ(*parsed, t);
    }
  }
}

// A time server on a loopback port that the test drives by hand.
class LoopbackResponder {
 public:
  LoopbackResponder() {
    fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    timeval guard{2, 0};  // only so that a broken client cannot hang the test
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof guard);
  }
  ~LoopbackResponder() { ::close(fd_); }
  uint16_t Port() const { return port_; }

  // The request the client sent (empty when none came).
  std::vector<uint8_t> Receive() {
    uint8_t buffer[512];
    socklen_t len = sizeof peer_;
    const ssize_t n =
        ::recvfrom(fd_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&peer_), &len);
    return n > 0 ? std::vector<uint8_t>(buffer, buffer + n) : std::vector<uint8_t>();
  }
  void Reply(const std::vector<uint8_t>& datagram) {
    ::sendto(fd_, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&peer_),
             sizeof peer_);
  }

 private:
  int fd_ = -1;
  uint16_t port_ = 0;
  sockaddr_in peer_{};
};

class NetworkTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousClock = DateTime::SetClock([this] { return deviceNow.Ticks(); });
    TimeManager::gapSecond = 42;  // what an earlier good check left
    host.GetEngine().RegisterScene(0, [](engine::Scene&) {});
    host.Start(0);
    manager = host.GetEngine().CreateNode("Time")->AddComponent<TimeManager>();
    manager->timeServerHost = "127.0.0.1";
    manager->timeServerPort = responder.Port();
    host.Step(0.02);
  }
  void TearDown() override {
    DateTime::SetClock(previousClock);
    TimeManager::gapSecond = 0;
  }

  // Starts a check and runs frames until its request has gone out; returns the request.
  std::vector<uint8_t> SendCheck() {
    manager->StartTimeCheck();
    host.Step(0.05);
    EXPECT_FALSE(manager->IsChecking());  // not before 0.1 s
    host.Step(0.06);
    EXPECT_TRUE(manager->IsChecking());
    return responder.Receive();
  }
  // Frames with no time passing, until the answer that is already on its way is taken in.
  void RunUntilAnswered() {
    for (int i = 0; i < 100'000 && manager->IsChecking(); ++i) host.Step(0.0);
  }

  DateTime deviceNow{2026, 3, 1, 12, 0, 0};
  DateTime::Clock previousClock;
  LoopbackResponder responder;
  engine::HeadlessHost host;
  TimeManager* manager = nullptr;
};

TEST_F(NetworkTimeTest, GoodAnswerSetsTheGapWithoutBlockingTheFrame) {
  EXPECT_EQ(TimeManager::Instance(), manager);
  EXPECT_FALSE(TimeManager::Ready());
  const std::vector<uint8_t> request = SendCheck();
  ASSERT_EQ(request.size(), 48u);
  EXPECT_EQ(request[0], 0x1B);
  EXPECT_TRUE(std::all_of(request.begin() + 1, request.end(), [](uint8_t b) { return b == 0; }));

  host.Step(0.5);  // a frame while the server has not answered: nothing waits, nothing changes
  EXPECT_TRUE(manager->IsChecking());
  EXPECT_EQ(TimeManager::gapSecond, 42);

  responder.Reply(Answer(deviceNow.AddHours(1)));
  RunUntilAnswered();
  EXPECT_TRUE(TimeManager::Ready());
  EXPECT_EQ(TimeManager::gapSecond, 3600);
  EXPECT_EQ(TimeManager::UtcNow(), deviceNow.AddHours(1));
  EXPECT_EQ(TimeManager::Tommorrow(), DateTime(2026, 3, 2));
  EXPECT_EQ(TimeManager::NowDays(), DateTime(2026, 3, 1).TotalDays());
  EXPECT_DOUBLE_EQ(TimeManager::NowSeconds(), deviceNow.AddHours(1).TotalSeconds());
}

TEST_F(NetworkTimeTest, SilentServerTimesOutOnTheEnginesClockAndChangesNothing) {
  base::LogCapture log;
  ASSERT_EQ(SendCheck().size(), 48u);
  host.Step(4.0);
  EXPECT_TRUE(manager->IsChecking());
  host.Step(1.1);  // past the 5 s receive time-out
  EXPECT_FALSE(manager->IsChecking());
  EXPECT_FALSE(TimeManager::Ready());
  EXPECT_EQ(TimeManager::gapSecond, 42);
  EXPECT_TRUE(log.Contains("no answer in time", base::LogLevel::Warning));
}

TEST_F(NetworkTimeTest, ShortOrMalformedAnswersAreNeverApplied) {
  const std::vector<uint8_t> good = Answer(deviceNow.AddHours(1));
  const std::vector<uint8_t> replies[] = {
      std::vector<uint8_t>(good.begin(), good.begin() + 20),  // short
      Answer(deviceNow.AddHours(1), 0x24, 0),                 // kiss-o'-death
  };
  for (const auto& reply : replies) {
    base::LogCapture log;
    ASSERT_EQ(SendCheck().size(), 48u);
    responder.Reply(reply);
    RunUntilAnswered();
    EXPECT_FALSE(TimeManager::Ready());
    EXPECT_EQ(TimeManager::gapSecond, 42);
    EXPECT_TRUE(log.Contains("malformed answer", base::LogLevel::Warning));
  }
  // A later good answer still applies.
  ASSERT_EQ(SendCheck().size(), 48u);
  responder.Reply(good);
  RunUntilAnswered();
  EXPECT_TRUE(TimeManager::Ready());
  EXPECT_EQ(TimeManager::gapSecond, 3600);
}

TEST_F(NetworkTimeTest, RestartingTheCheckAbortsThePendingOne) {
  manager->StartTimeCheck();
  host.Step(0.05);
  manager->StartTimeCheck();  // the first is aborted; the new one is due 0.1 s from now
  host.Step(0.07);
  EXPECT_FALSE(manager->IsChecking());
  host.Step(0.05);
  EXPECT_TRUE(manager->IsChecking());
  EXPECT_EQ(responder.Receive().size(), 48u);
}

TEST(NetworkTimeClock, SetServerTimeTruncatesTowardZero) {
  const DateTime now(2026, 3, 1);
  const auto previous = DateTime::SetClock([&] { return now.Ticks(); });
  TimeManager::SetServerTime(now.AddMilliseconds(-2'900));
  EXPECT_EQ(TimeManager::gapSecond, -2);
  TimeManager::SetServerTime(now.AddMilliseconds(999));
  EXPECT_EQ(TimeManager::gapSecond, 0);
  EXPECT_FALSE(TimeManager::Ready());  // no manager registered
  DateTime::SetClock(previous);
  TimeManager::gapSecond = 0;
}

}  // namespace
