// Spec files, configuration rows, the version reply and the clock.
#include <chrono>

#include "tests/devserver/DevServerFixture.h"
#include "tools/devserver/Util.h"

namespace devserver {
namespace {

using base::Json;

TEST_F(DevServerTest, SpecFilesAreServedByVersion) {
  struct Case {
    const char* path;
    int status;
    const char* body;
  };
  // One file ends in a line break and the other doesn't, so the bodies show that files are sent
  // unchanged. The encoded slashes would lead out of the spec folder to the configuration if the
  // name were used as a path. A missing number and an extra ending are refused as well.
  const Case cases[] = {
      {"/tavrinhold/prod/tavrinhold-spec-3.json", 200, "{\"Hero\":[{\"id\":10001}]}\n"},
      {"/tavrinhold/prod/tavrinhold-spec-12.json", 200, "{\"Hero\":[]}"},
      {"/tavrinhold/prod/tavrinhold-spec-5.json", 404, nullptr},
      {"/tavrinhold/prod/tavrinhold-spec-.json", 404, nullptr},
      {"/tavrinhold/prod/tavrinhold-spec-..%2F..%2Fconfig%2Fconfig.json", 404, nullptr},
      {"/tavrinhold/prod/tavrinhold-spec-3.json.bak", 404, nullptr},
  };
  for (const Case& c : cases) {
    auto result = client_->Get(c.path);
    ASSERT_TRUE(result) << c.path;
    EXPECT_EQ(result->status, c.status) << c.path;
    // Rows without a body are errors, for which only the status is checked.
    if (c.body) {
      EXPECT_EQ(result->body, c.body) << c.path;
    }
  }
}

TEST_F(DevServerTest, VersionNamesTheHighestSpecUnlessSetAndCarriesTheStatus) {
  // The folder holds versions 3 and 12. They must be compared as numbers, because as text "3"
  // sorts after "12".
  Json data = Envelope(Post("version", Body(0)))["data"];
  EXPECT_EQ(base::WriteJson(data),
            "{\"status\":0,\"spec_version\":12,\"app_version\":0,\"isBannedMsg\":null,\"isBannedExpired\":0}");
  // A version that has been set wins over the highest file until it is cleared.
  server_->SetSpecVersion(3);
  server_->SetVersionStatus({.status = 5, .appVersion = 1400, .bannedMsg = "cheating", .bannedExpired = 90061});
  data = Envelope(Post("version", Body(0)))["data"];
  EXPECT_EQ(base::WriteJson(data),
            "{\"status\":5,\"spec_version\":3,\"app_version\":1400,\"isBannedMsg\":\"cheating\","
            "\"isBannedExpired\":90061}");

  // The same through the admin interface, and reset.
  EXPECT_EQ(client_->Post("/admin/status", "{\"status\":3}", "application/json")->status, 200);
  // A null clears the set version, so the next reply goes back to the highest file, 12.
  EXPECT_EQ(client_->Post("/admin/spec-version", "{\"spec_version\":null}", "application/json")->status, 200);
  data = Envelope(Post("version", Body(0)))["data"];
  EXPECT_EQ(data["status"], 3);
  EXPECT_EQ(data["spec_version"], 12);
  // The reset has to return the status to 0 too, not only the accounts and saves.
  server_->Reset();
  EXPECT_EQ(Envelope(Post("version", Body(0)))["data"]["status"], 0);
}

TEST_F(DevServerTest, ConfigServesTheRowsOfTheContentFolder) {
  EXPECT_EQ(base::WriteJson(Envelope(Post("config", Body(0)))["data"]),
            "{\"config\":[{\"id\":1,\"key\":\"stageReward_multiple\",\"value\":\"1.5\",\"filter\":\"\","
            "\"type\":\"float\"}]}");
  // The file is replaced while the server runs and the next call already shows the new row, so the
  // rows aren't kept from the start. They are passed on as written: this one has no filter or
  // type, and none is added.
  WriteFile(contentDir_ / "config" / "config.json", "{\"config\":[{\"id\":2,\"key\":\"popcoin_term\",\"value\":\"30\"}]}");
  EXPECT_EQ(base::WriteJson(Envelope(Post("config", Body(0)))["data"]),
            "{\"config\":[{\"id\":2,\"key\":\"popcoin_term\",\"value\":\"30\"}]}");
  // A file that disappears during the run gives an empty list. At start-up the same absence is an
  // error, see the test of unreadable configurations.
  std::filesystem::remove(contentDir_ / "config" / "config.json");
  EXPECT_EQ(base::WriteJson(Envelope(Post("config", Body(0)))["data"]), "{\"config\":[]}");
}

TEST_F(DevServerTest, TimeIsTheMachineClockPlusTheSkew) {
  auto now = [] {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  };
  for (int64_t skew : {int64_t{0}, int64_t{-3600}, int64_t{86400 * 3}}) {
    server_->SetClockSkew(skew);
    // The machine clock is read before and after the call, so the reply is held between two bounds
    // and needs no tolerance, even if a second passes in between.
    int64_t before = now();
    Json data = Envelope(Post("time", std::string("{}")))["data"];
    int64_t after = now();
    ASSERT_TRUE(data["serverTime"].is_number_integer());
    EXPECT_GE(data["serverTime"].get<int64_t>(), before + skew);
    EXPECT_LE(data["serverTime"].get<int64_t>(), after + skew);
  }
  auto admin = client_->Post("/admin/skew", "{\"seconds\":60}", "application/json");
  ASSERT_TRUE(admin);
  EXPECT_EQ(admin->status, 200);
  // The machine clock may be read after the reply was made and can have moved on by a second, so
  // 59 is asked for and not 60.
  EXPECT_GE(Envelope(Post("time", std::string("{}")))["data"]["serverTime"].get<int64_t>(), now() + 59);
}

TEST_F(DevServerTest, AdminMirrorsMailsBansAndFaults) {
  SignedIn a = SignIn("admin-target");
  auto mail = client_->Post("/admin/mail", "{\"uid\":" + std::to_string(a.uid) + ",\"title\":\"Hi\",\"reward_type\":\"coin\",\"reward_count\":5}",
                            "application/json");
  ASSERT_TRUE(mail);
  EXPECT_EQ(mail->status, 200);
  EXPECT_EQ(Envelope(Post("users/lobby", Body(a.uid), a.token))["data"]["existsPost"], 1);

  // The fault has a count of 1: the next version call gets the 502 and the one after it is normal
  // again. Without a path there is nothing to apply it to, and the request is answered 400.
  EXPECT_EQ(client_->Post("/admin/fault", "{\"path\":\"version\",\"status\":502,\"count\":1}", "application/json")->status, 200);
  EXPECT_EQ(Post("version", Body(0))->status, 502);
  EXPECT_EQ(Post("version", Body(0))->status, 200);
  EXPECT_EQ(client_->Post("/admin/fault", "{\"status\":502}", "application/json")->status, 400);

  // The body has only the uid and no flag, and that means a ban.
  EXPECT_EQ(client_->Post("/admin/ban", "{\"uid\":" + std::to_string(a.uid) + "}", "application/json")->status, 200);
  EXPECT_EQ(Login("guest", "admin-target")["data"]["isBanned"], 1);

  // Banning ended the session, so the save stores nothing.
  EXPECT_EQ(Post("users/data/save", SaveBody(a.uid, {{"hero", "{\"list\":[]}"}}), a.token)->status, 401);
  // The save named the hero category, so a 404 for just that category shows that the refused save
  // left nothing behind.
  auto category = client_->Get(("/admin/category?uid=" + std::to_string(a.uid) + "&category=hero").c_str());
  ASSERT_TRUE(category);
  EXPECT_EQ(category->status, 404);
}

// A web page in the developer's browser can reach loopback, but cannot know the run's secret nor
// send JSON without asking first: a plain-text POST to the reset wipes nothing.
TEST_F(DevServerTest, AdminNeedsTheRunsSecretAndAJsonBody) {
  SignedIn a = SignIn("admin-secret");
  // This client sends only the headers it is given. The fixture's client gets through to the admin
  // calls in the other tests, so it can't be used to show what happens without the secret.
  httplib::Client bare("127.0.0.1", port_);
  struct Case {
    const char* name;
    httplib::Headers headers;
    const char* contentType;
    int status;
  };
  const std::string secret = server_->AdminSecret();
  // The wrong secret has the length of the real one, so it must fail on its content, and the short
  // one lacks just the first character. The last two rows have the right secret and fail on the
  // media type, as a plain web form would.
  const Case cases[] = {
      {"no secret", {}, "application/json", 403},
      {"wrong secret", {{DevServer::kAdminSecretHeader, std::string(secret.size(), '0')}}, "application/json", 403},
      {"short secret", {{DevServer::kAdminSecretHeader, secret.substr(1)}}, "application/json", 403},
      {"plain text", {{DevServer::kAdminSecretHeader, secret}}, "text/plain", 415},
      {"form", {{DevServer::kAdminSecretHeader, secret}}, "application/x-www-form-urlencoded", 415},
  };
  for (const Case& c : cases) {
    auto reset = bare.Post("/admin/reset", c.headers, "{}", c.contentType);
    ASSERT_TRUE(reset) << c.name;
    EXPECT_EQ(reset->status, c.status) << c.name;
    auto list = bare.Get("/admin/requests", c.headers);
    ASSERT_TRUE(list) << c.name;
    // A GET has no body, so the rule on the media type doesn't apply: the two rows with the right
    // secret are answered 200 here although their POST was refused.
    EXPECT_EQ(list->status, c.headers.empty() || c.status == 403 ? 403 : 200) << c.name;
  }
  EXPECT_EQ(bare.Get("/admin/")->status, 403);
  // The old token still works after the five refused resets. The accepted reset below makes the
  // same call answer 401, which shows that this check can tell the difference.
  EXPECT_EQ(Envelope(Post("users/lobby", Body(a.uid), a.token))["code"], 200) << "the reset went through";
  auto reset = bare.Post("/admin/reset", {{DevServer::kAdminSecretHeader, secret}}, "{}", "application/json");
  ASSERT_TRUE(reset);
  EXPECT_EQ(reset->status, 200);
  EXPECT_EQ(Post("users/lobby", Body(a.uid), a.token)->status, 401);
  // Each run has its own secret.
  DevServer other;
  // The secret exists as soon as the server object does, so this one is never started.
  EXPECT_NE(other.AdminSecret(), secret);
  EXPECT_EQ(other.AdminSecret().size(), 32u);
}

// A configuration that cannot be read is a start-up error, not an empty list of rows.
TEST_F(DevServerTest, UnreadableConfigurationStopsTheStart) {
  DevServerOptions options;
  options.contentDir = contentDir_.string();
  // The three texts fail in different ways: JSON that is cut off, an object without the expected
  // key, and valid JSON that isn't an object.
  for (const char* text : {"[{\"id\":1,", "{\"rows\":[]}", "\"config\""}) {
    WriteFile(contentDir_ / "config" / "config.json", text);
    EXPECT_THROW(DevServer{options}, std::runtime_error) << text;
  }
  std::filesystem::remove(contentDir_ / "config" / "config.json");
  // The exception is caught by hand because its message matters: it has to name the file, so that
  // whoever starts the server knows what is missing.
  try {
    DevServer missing(options);
    ADD_FAILURE() << "a missing configuration started";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("config.json"), std::string::npos) << e.what();
  }
}

TEST(DevServerPeerTest, AdminAcceptsOnlyLoopbackPeers) {
  struct Case {
    const char* address;
    bool loopback;
  };
  const Case cases[] = {
      {"127.0.0.1", true}, {"127.10.20.30", true},  {"::1", true},        {"::ffff:127.0.0.1", true},
      {"10.0.0.1", false}, {"192.168.1.10", false}, {"::ffff:8.8.8.8", false}, {"fe80::1", false},
      {"0.0.0.0", false},  {"", false},             {"localhost", false}, {"128.0.0.1", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsLoopbackPeer(c.address), c.loopback) << c.address;
}

TEST(DevServerClockTest, WeeksStartOnMondayAndWeekOneIsTheFirstFullWeek) {
  // Gives 01:00 UTC on the date as Unix seconds. The extra hour keeps the input off the day's
  // boundary, so WeekOf has to cut the time of day itself.
  auto at = [](int y, unsigned m, unsigned d) {
    using namespace std::chrono;
    return static_cast<int64_t>(sys_days(std::chrono::year(y) / std::chrono::month(m) / std::chrono::day(d)).time_since_epoch().count()) * 86400 + 3600;
  };
  struct Case {
    int y;
    unsigned m, d;
    int32_t weekYear, week;
  };
  // Days before a year's first Monday belong to the last week of the year before. In 2020 that
  // Monday is 6 January, so week 52 runs from 28 December to 3 January 2021. ISO 8601 calls the
  // same week 53, so an ISO week function can't take the place of this one.
  const Case cases[] = {
      {2024, 1, 1, 2024, 1},    // a Monday
      {2023, 1, 1, 2022, 52},   // a Sunday before the first Monday
      {2023, 1, 2, 2023, 1},    {2023, 1, 8, 2023, 1}, {2023, 1, 9, 2023, 2},
      {2020, 12, 31, 2020, 52}, {2021, 1, 3, 2020, 52},
  };
  for (const Case& c : cases) {
    auto week = ServerClock::WeekOf(at(c.y, c.m, c.d));
    EXPECT_EQ(week.year, c.weekYear) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(week.week, c.week) << c.y << "-" << c.m << "-" << c.d;
  }
  // Days are counted from 1 January of year 1 as day 0, which makes 1 January 1970 day 719162.
  EXPECT_EQ(ServerClock::DayNumber(0), 719162);
  EXPECT_EQ(ServerClock::DayNumber(86399), 719162);
  // One second before 1970 belongs to the day before. The division has to round down, because
  // cutting towards zero would give 719162 again.
  EXPECT_EQ(ServerClock::DayNumber(-1), 719161);
}

}  // namespace
}  // namespace devserver
