// The server clock: the offset and the scales read from it, and the refresh with its retries.
#include <gtest/gtest.h>

#include "tests/server/ServerClientFixture.h"

namespace servertest {
namespace {

using devserver::Fault;

// Whole ticks in one second. As an integer it keeps the tick comparisons below exact, while
// TearDown divides a double by it and so keeps the fraction.
constexpr int64_t kTicksPerSecond = base::TimeSpan::TicksPerSecond;

class ServerClockMathTest : public ::testing::Test {
 protected:
  // The offset is static in NetworkManager and outlives a test, so it is brought back to zero
  // here. The device is first frozen at the real time; the server time is then set to that same
  // instant in whole seconds, which gives an offset of 0.
  void TearDown() override {
    SetDevice(static_cast<double>(base::DateTime::SystemClockTicks() - base::DateTime::UnixEpochTicks) / kTicksPerSecond);
    NetworkManager::SetServerTime(static_cast<int64_t>((base::DateTime::UtcNow() - base::DateTime::UnixEpoch()).TotalSeconds()));
    // This comes last because the offset above has to be worked out against the frozen clock.
    base::DateTime::SetClock(nullptr);
  }
  // The device's clock stands at `unixSeconds` (with fractions).
  static void SetDevice(double unixSeconds) {
    // The multiplication is done in double, so a fraction such as .4 survives until the cast cuts
    // the result to whole ticks.
    int64_t ticks = base::DateTime::UnixEpochTicks + static_cast<int64_t>(unixSeconds * kTicksPerSecond);
    // The ticks are captured by value, so the clock stands still and two readings within one check
    // are equal.
    base::DateTime::SetClock([ticks] { return ticks; });
  }
};

TEST_F(ServerClockMathTest, OffsetIsTheWholeSecondsBetweenServerAndTruncatedDeviceTime) {
  // The device time is cut to 1'699'999'969 before the subtraction, so the offset is 31 and not
  // 30.6. The fraction stays in the device clock, and the corrected time becomes 1'700'000'000.4.
  SetDevice(1'699'999'969.4);  // 30.6 s behind the server
  NetworkManager::SetServerTime(1'700'000'000);
  EXPECT_EQ(NetworkManager::GapSecond(), 31);
  EXPECT_EQ((NetworkManager::UtcNow() - base::DateTime::UtcNow()).Ticks(), 31 * kTicksPerSecond);
  EXPECT_NEAR(NetworkManager::ServerNowSeconds(), 1'700'000'000.4, 1e-6);
  // NowSeconds counts from year 1: 719'162 days of 86'400 seconds lie before 1970. Doubles of this
  // size are spaced about 8 microseconds apart, hence the wider tolerance.
  EXPECT_NEAR(NetworkManager::NowSeconds(), 1'700'000'000.4 + 62'135'596'800.0, 1e-3);

  // 1'700'000'100.9 is cut to ...100, which gives -100; rounding would give -101.
  SetDevice(1'700'000'100.9);  // ahead of the server
  NetworkManager::SetServerTime(1'700'000'000);
  EXPECT_EQ(NetworkManager::GapSecond(), -100);
  // The offset is still -100 here, so this also shows that a server time is converted as it
  // stands, without the offset.
  EXPECT_EQ(NetworkManager::TimeFromServerTime(1'700'000'000), base::DateTime::FromUnixSeconds(1'700'000'000));
}

TEST_F(ServerClockMathTest, DaysAndTomorrowStepAtCorrectedMidnight) {
  struct Case {
    double device;  // unix seconds of the device
    int64_t gap;    // server minus device
    int64_t days;
    int64_t secondsToTomorrow;
    int32_t dateNumber;
  };
  constexpr double jan2 = 946'771'200.0;  // 2000-01-02T00:00:00Z, day 730'120
  // At exactly midnight tomorrow is a full 86'400 seconds away, never 0. In the last row the
  // device stands at midnight of day 19'676 since 1970; the offset of -3'600 moves it back into
  // day 19'675 with one hour left.
  const Case cases[] = {
      {jan2, 0, 730'120, 86'400, 20000102},
      {jan2 - 1.0, 0, 730'119, 1, 20000101},           // 2000-01-01 23:59:59
      {jan2 + 86'399.0, 0, 730'120, 1, 20000102},      // 23:59:59
      {jan2 + 86'390.0, 10, 730'121, 86'400, 20000103},  // the offset carries it over midnight
      {1'700'006'400.0, -3'600, 719'162 + 19'675, 3'600, 20231114},  // corrected 23:00
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device);
    SetDevice(c.device);
    // Cutting the device time the same way as SetServerTime does makes the resulting offset
    // exactly c.gap.
    NetworkManager::SetServerTime(static_cast<int64_t>(std::trunc(c.device)) + c.gap);
    EXPECT_EQ(NetworkManager::NowDays(), c.days);
    EXPECT_EQ((NetworkManager::Tommorrow() - NetworkManager::UtcNow()).Ticks(),
              c.secondsToTomorrow * kTicksPerSecond);
    EXPECT_EQ(NetworkManager::Tommorrow().TimeOfDay().Ticks(), 0);
    EXPECT_EQ(NetworkManager::DateNumber(), c.dateNumber);
  }
}

// The accepted range runs from the start of 2000, inclusive, to the start of 2100, exclusive. The
// rows sit on both sides of each end, and the int64 extremes would overflow a plain subtraction.
TEST_F(ServerClockMathTest, OnlyAPlausibleServerTimeIsApplied) {
  SetDevice(1'700'000'000.0);
  struct Case {
    int64_t serverTime;
    bool applied;
  };
  const Case cases[] = {
      {1'700'000'000'000, false},         // milliseconds
      {-1'700'000'000, false},
      {0, false},
      {946'684'799, false},               // 1999-12-31 23:59:59
      {4'102'444'800, false},             // 2100-01-01 00:00:00
      {INT64_MAX, false},
      {INT64_MIN, false},
      {946'684'800, true},                // 2000-01-01 00:00:00
      {4'102'444'799, true},              // 2099-12-31 23:59:59
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.serverTime);
    // Each round starts from an offset of 123, so a refused value can be told from one that was
    // applied.
    NetworkManager::SetServerTime(1'700'000'123);
    ASSERT_EQ(NetworkManager::GapSecond(), 123);
    EXPECT_EQ(NetworkManager::SetServerTime(c.serverTime), c.applied);
    EXPECT_EQ(NetworkManager::GapSecond(), c.applied ? c.serverTime - 1'700'000'000 : 123);
    // "Now" stays a date between the two ends either way.
    EXPECT_GE(NetworkManager::UtcNow().Year(), 2000);
    EXPECT_LE(NetworkManager::UtcNow().Year(), 2099);
  }
}

TEST_F(ServerClientTest, AReplyInMillisecondsIsAFailedAttempt) {
  const int64_t gap = NetworkManager::GapSecond();
  // The fault covers one reply only; the retry then gets the server's own clock, which is skewed
  // so that its offset stands out.
  server_->InjectFault("time", Fault::RawBody("{\"code\":200,\"msg\":\"OK\",\"data\":{\"serverTime\":1700000000000}}"));
  server_->SetClockSkew(3'000);
  int done = 0;
  client_->UpdateServerTime(true, [&] { ++done; });
  ASSERT_TRUE(Settle());
  EXPECT_EQ(NetworkManager::GapSecond(), gap);
  EXPECT_EQ(done, 0);
  host_->Step(1.0);  // the retry, answered with the server's own time
  ASSERT_TRUE(PumpUntil([&] { return done > 0; }));
  EXPECT_EQ(Requests("time").size(), 2u);
  EXPECT_NEAR(static_cast<double>(NetworkManager::GapSecond()), 3'000.0, 1.0);
}

TEST_F(ServerClientTest, RefreshAppliesTheServersTime) {
  server_->SetClockSkew(5'000);
  int done = 0;
  client_->UpdateServerTime(true, [&] { ++done; });
  ASSERT_TRUE(PumpUntil([&] { return done > 0; }));
  EXPECT_EQ(done, 1);
  EXPECT_NEAR(static_cast<double>(NetworkManager::GapSecond()), 5'000.0, 1.0);
  EXPECT_NEAR(NetworkManager::ServerNowSeconds(), static_cast<double>(server_->ServerNow()), 1.5);
}

TEST_F(ServerClientTest, ReplyWithoutAUsableServerTimeIsNotAppliedAndCountsAsAFailedAttempt) {
  // Moves the offset by 777 seconds so that "unchanged" cannot be mistaken for a default of 0.
  NetworkManager::SetServerTime(static_cast<int64_t>(NetworkManager::ServerNowSeconds()) + 777);
  const int64_t gap = NetworkManager::GapSecond();
  const char* bad[] = {
      "{\"code\":200,\"msg\":\"OK\",\"data\":{\"serverTime\":null}}",
      "{\"code\":200,\"msg\":\"OK\",\"data\":{}}",
      "{\"code\":200,\"msg\":\"OK\",\"data\":{\"serverTime\":\"soon\"}}",
      "{\"code\":200,\"msg\":\"OK\",\"data\":{\"serverTime\":0}}",
  };
  // One fault for each of the first four attempts, used in this order; the fifth request finds
  // none left.
  for (const char* body : bad) server_->InjectFault("time", Fault::RawBody(body));
  server_->SetClockSkew(-20'000);
  int done = 0;
  client_->UpdateServerTime(true, [&] { ++done; });
  // Round n expects n requests, still n after half a second, and the next one once the second half
  // has passed. The last step of round four therefore sends the fifth request.
  for (int attempt = 1; attempt <= 4; ++attempt) {
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Requests("time").size(), static_cast<size_t>(attempt));
    EXPECT_EQ(NetworkManager::GapSecond(), gap) << "attempt " << attempt;
    EXPECT_EQ(done, 0);
    // The retry waits a whole second of frames.
    host_->Step(0.5);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Requests("time").size(), static_cast<size_t>(attempt));
    host_->Step(0.5);
  }
  ASSERT_TRUE(PumpUntil([&] { return done > 0; }));
  EXPECT_EQ(Requests("time").size(), 5u);
  EXPECT_NEAR(static_cast<double>(NetworkManager::GapSecond()), -20'000.0, 1.0);
}

TEST_F(ServerClientTest, RefreshGivesUpQuietlyAfterFiveFailedAttempts) {
  const int64_t gap = NetworkManager::GapSecond();
  // Ten faults are more than the five attempts, so a sixth request would fail as well and show up
  // in the count.
  server_->InjectFault("time", Fault::Status(500), 10);
  int done = 0;
  client_->UpdateServerTime(true, [&] { ++done; });
  for (int frame = 0; frame < 10; ++frame) {
    ASSERT_TRUE(Settle());
    host_->Step(1.0);
  }
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Requests("time").size(), 5u);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(NetworkManager::GapSecond(), gap);

  // A new refresh counts from one again: five more attempts, the last of which is answered.
  server_->ClearFaults();
  // Five of the ten earlier faults were still queued, which is why they are cleared first. Four
  // failures and one answer bring the total to 10.
  server_->InjectFault("time", Fault::Status(503), 4);
  client_->UpdateServerTime(true, [&] { ++done; });
  for (int frame = 0; frame < 10 && done == 0; ++frame) {
    ASSERT_TRUE(Settle());
    host_->Step(1.0);
  }
  ASSERT_TRUE(PumpUntil([&] { return done > 0; }));
  EXPECT_EQ(Requests("time").size(), 10u);

  // Without network each attempt fails at once; the retries still wait their second.
  platform::NetworkReachability::SetOverride(false);
  client_->UpdateServerTime(true, [&] { ++done; });
  // The callback count stays at 1 and the log at 10: no request left the client and the refresh
  // ended without calling back.
  for (int frame = 0; frame < 10; ++frame) host_->Step(1.0);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Requests("time").size(), 10u);
}

}  // namespace
}  // namespace servertest
