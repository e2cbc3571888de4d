// Fault injection for the next calls of a path, and the request log.
#include <chrono>

#include "tests/devserver/DevServerFixture.h"

namespace devserver {
namespace {

using base::Json;

// Each fault is injected for two calls and then three saves are made, so the third shows the
// return to normal. Every save carries a new n, which makes it visible in the store whether that
// very request was handled.
TEST_F(DevServerTest, FaultsPlayForTheNextCallsOfTheirPathThenTheServerAnswersNormally) {
  SignedIn a = SignIn("faulty");
  int round = 0;
  auto save = [&] {
    return Post("users/data/save", SaveBody(a.uid, {{"user", "{\"n\":" + std::to_string(++round) + "}"}}), a.token);
  };
  struct Case {
    const char* what;
    Fault fault;
    int status;                  // 0: no answer
    std::string body;            // exact body, when set
    std::optional<int> code;     // the envelope's code, when the body is an envelope
    bool stored;                 // the request was handled
  };
  // Only the envelope code fault lets the save through: the client reads 70000 in an HTTP 200
  // reply, yet the data is stored. The other three leave the store as it was.
  const Case cases[] = {
      {"HTTP status", Fault::Status(503), 503, "", 503, false},
      {"envelope code", Fault::Code(70000), 200, "", 70000, true},
      {"raw body", Fault::RawBody("{not json"), 200, "{not json", std::nullopt, false},
      {"dropped connection", Fault::Drop(), 0, "", std::nullopt, false},
  };
  for (const Case& c : cases) {
    server_->InjectFault("users/data/save", c.fault, 2);
    for (int call = 0; call < 3; ++call) {
      bool faulted = call < 2;
      // Read before the save, since a call whose fault skips the handling must leave exactly this
      // value behind.
      std::string before = server_->StoredCategory(a.uid, "user").value_or("");
      auto result = save();
      // Must follow save(), which raises round; built earlier, it would name the previous save's
      // data.
      std::string expectedStored = "{\"n\":" + std::to_string(round) + "}";
      int status = faulted ? c.status : 200;
      if (status == 0) {
        EXPECT_FALSE(result) << c.what;
      } else {
        ASSERT_TRUE(result) << c.what << " call " << call;
        EXPECT_EQ(result->status, status) << c.what << " call " << call;
        if (faulted && !c.body.empty()) {
          EXPECT_EQ(result->body, c.body) << c.what;
        }
        // The raw body fault has no envelope to parse. The condition also guards the dereference
        // of c.code below, which happens only for a faulted call with a code set.
        if (!faulted || c.code) {
          auto envelope = base::ParseJson(result->body);
          ASSERT_TRUE(envelope) << c.what;
          EXPECT_EQ((*envelope)["code"], faulted ? *c.code : 200) << c.what << " call " << call;
        }
      }
      bool stored = !faulted || c.stored;
      EXPECT_EQ(server_->StoredCategory(a.uid, "user").value_or(""), stored ? expectedStored : before)
          << c.what << " call " << call;
    }
  }
  // A fault of one path leaves the others alone.
  server_->InjectFault("users/lobby", Fault::Status(500), 1);
  // The call to another path must not use up the lobby fault: the first lobby call still gets the
  // 500, and the second finds the single use spent.
  EXPECT_EQ(Post("version", Body(0))->status, 200);
  EXPECT_EQ(Post("users/lobby", Body(a.uid), a.token)->status, 500);
  EXPECT_EQ(Post("users/lobby", Body(a.uid), a.token)->status, 200);
}

// The delay is checked from both sides: the first call takes at least 150 ms and still brings a
// full envelope, the second stays under 150 ms because the one use is gone. The steady clock keeps
// changes of the system time out of the measurement.
TEST_F(DevServerTest, ADelayedReplyComesLateButWhole) {
  server_->InjectFault("time", Fault::Delay(150), 1);
  auto start = std::chrono::steady_clock::now();
  auto slow = Post("time", std::string("{}"));
  auto elapsed = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(slow);
  EXPECT_EQ(slow->status, 200);
  EXPECT_GE(elapsed, std::chrono::milliseconds(150));
  EXPECT_EQ(Envelope(slow)["code"], 200);
  start = std::chrono::steady_clock::now();
  EXPECT_EQ(Post("time", std::string("{}"))->status, 200);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
}

// The delay of 60000 ms is far beyond the ten second bound, so a Stop that sat it out would fail
// the test.
TEST_F(DevServerTest, StopEndsAWaitingDelay) {
  server_->InjectFault("time", Fault::Delay(60000), 1);
  // The call blocks in its own thread. The loop below waits until the request shows in the log, so
  // that Stop meets a call that has already arrived, not an idle server.
  std::thread caller([&] { Post("time", std::string("{}")); });
  while (server_->RequestLog().empty()) std::this_thread::yield();
  auto start = std::chrono::steady_clock::now();
  server_->Stop();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  // Destroying a joinable thread ends the process, so the check above is an EXPECT, which lets a
  // failed test still get here.
  caller.join();
}

TEST_F(DevServerTest, RequestLogHoldsMethodPathHeadersAndBody) {
  SignedIn a = SignIn("logged");
  // The sign-in is itself a logged request; without clearing it the log would hold three entries,
  // not two.
  server_->ClearRequestLog();
  const std::string body = base::WriteJson(Body(a.uid));
  Post("users/lobby", body, a.token);
  client_->Get("/tavrinhold/prod/tavrinhold-spec-3.json");
  auto log = server_->RequestLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].method, "POST");
  EXPECT_EQ(log[0].path, "/tavrinhold-idle/users/lobby");
  // The log keeps a mark of the token, never the token.
  EXPECT_EQ(log[0].Header("authorization"), "Bearer " + LoggedRequest::Mark(a.token));
  // Header takes a name in any letter case: the check above asks for "authorization", while the
  // admin listing below has the key as "Authorization".
  EXPECT_EQ(log[0].Header("Content-Type"), "application/json");
  EXPECT_EQ(log[0].body, body);
  EXPECT_EQ(log[0].status, 200);
  EXPECT_EQ(log[1].method, "GET");
  EXPECT_EQ(log[1].path, "/tavrinhold/prod/tavrinhold-spec-3.json");

  // The same through the admin interface; admin calls themselves are not logged.
  auto admin = client_->Get("/admin/requests");
  ASSERT_TRUE(admin);
  auto list = base::ParseJson(admin->body);
  ASSERT_TRUE(list && list->is_array());
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ((*list)[0]["headers"]["Authorization"], "Bearer " + LoggedRequest::Mark(a.token));
  EXPECT_EQ((*list)[0]["body"], body);
}

}  // namespace
}  // namespace devserver

namespace devserver {
namespace {

// The log keeps the newest entries only, cuts long bodies, and never holds a sign-in id.
TEST_F(DevServerTest, RequestLogIsBoundedCutAndHoldsNoSignInId) {
  DevServerOptions options;
  options.contentDir = contentDir_.string();
  // Five requests meet a limit of three: the sign-in and the first version call drop out, and
  // three version calls remain.
  options.requestLogLimit = 3;
  options.requestLogBodyLimit = 40;
  StartServer(options);
  SignIn("guest-secret-id-31337");
  // Only the last call carries uid 7, so its body tells whether the newest entry stands at the
  // back of the log. That body is 47 bytes long; the log keeps 40 of them and the full length in
  // bodySize.
  for (int i = 0; i < 4; ++i) Post("version", Body(i == 3 ? 7 : 0));
  auto log = server_->RequestLog();
  ASSERT_EQ(log.size(), 3u);
  for (const auto& entry : log) EXPECT_EQ(entry.path, "/tavrinhold-idle/version");
  EXPECT_EQ(log.back().body.size(), 40u);
  EXPECT_EQ(log.back().bodySize, base::WriteJson(Body(7)).size());
  EXPECT_EQ(log.back().body, base::WriteJson(Body(7)).substr(0, 40));

  // With room for the whole body, a missing sign-in id cannot be the result of the cut. The new
  // server also starts with an empty log, so the sign-in is its only entry.
  options.requestLogBodyLimit = 4096;
  StartServer(options);
  SignIn("guest-secret-id-31337");
  log = server_->RequestLog();
  ASSERT_EQ(log.size(), 1u);
  // Searching for the front part of the id also catches an id that was merely shortened. The next
  // check makes sure that its mark is there instead.
  EXPECT_EQ(log[0].body.find("guest-secret-id"), std::string::npos) << log[0].body;
  EXPECT_NE(log[0].body.find(LoggedRequest::Mark("guest-secret-id-31337")), std::string::npos) << log[0].body;
}

}  // namespace
}  // namespace devserver
