// The error rules: what counts as a failure, for each kind of endpoint, and what reaches the log.
#include <gtest/gtest.h>

#include "tests/server/ServerClientFixture.h"

namespace servertest {
namespace {

using devserver::Fault;

// The web client's transport resends a request once when a kept-alive connection closes before
// any answer, so a dropped connection is played twice to reach the caller as "no answer".
// A dropped POST is not resent by the client, so one fault is one failed call.
int Times(const Fault&) { return 1; }

// What one call handed to its callback, reduced to what the rules speak about. The state stays
// empty until the callback has run, so a call that was not answered cannot pass for one that ended
// in ERROR.
struct Outcome {
  std::optional<NetworkState> state;
  bool hasData = false;
};

// The calls that succeed only with code 200 and `data`.
struct Call {
  const char* path;
  std::function<void(NetworkManager&, Outcome&)> send;
};

// Makes a callback that keeps whether data came and drops the data itself. T appears only in the
// return type and cannot be deduced, so callers spell it out. The callback holds a reference, so
// the Outcome must stay in place until the reply is in.
template <class T>
NetworkManager::ResultCallback<T> Into(Outcome& out) {
  return [&out](NetworkState s, std::optional<T> data) {
    out.state = s;
    out.hasData = data.has_value();
  };
}

// Built on the first call and then shared. Callers pair entry i with outcomes[i], and the last
// check of DataCallsFailOnEveryBadReply leaves out the final entry, so postbox/reward has to stay
// last.
const std::vector<Call>& DataCalls() {
  static const std::vector<Call> calls = {
      {"version", [](NetworkManager& c, Outcome& o) { c.CheckVersion(Into<VersionInfo>(o)); }},
      {"config", [](NetworkManager& c, Outcome& o) { c.GetConfig(Into<ServerConfig>(o)); }},
      {"auth/login", [](NetworkManager& c, Outcome& o) { c.AuthLogin("guest-rules", "guest", Into<AuthLoginInfo>(o)); }},
      {"users/lobby", [](NetworkManager& c, Outcome& o) { c.LobbyInfo(Into<::LobbyInfo>(o)); }},
      {"postbox/list", [](NetworkManager& c, Outcome& o) { c.GetPostBox(Into<PostBoxInfo>(o)); }},
      {"postbox/reward", [](NetworkManager& c, Outcome& o) { c.GetPostBoxReward(1, Into<PostBoxReward>(o)); }},
  };
  return calls;
}

// Each round puts one fault on all six endpoints, sends the six calls together and expects ERROR
// without data from each. Sending them together keeps the slow time-out round to a single wait.
TEST_F(ServerClientTest, DataCallsFailOnEveryBadReply) {
  AuthLoginInfo login = SignIn("guest-rules");
  // The faults cover each layer: the HTTP status, the code in the reply, a body that is not JSON
  // or has the wrong shape, and no answer at all. An empty 204 is a success to HTTP but carries
  // neither code nor data. The 4000 ms delay is twice the fixture's 2000 ms time-out, so the
  // client gives up first.
  const std::pair<const char*, Fault> faults[] = {
      {"HTTP 500", Fault::Status(500)},
      {"HTTP 302", Fault::Status(302)},
      {"code 500", Fault::Code(500)},
      {"not JSON", Fault::RawBody("<html>busy</html>")},
      {"no data", Fault::RawBody("{\"code\":200,\"msg\":\"OK\"}")},
      {"null data", Fault::RawBody("{\"code\":200,\"msg\":\"OK\",\"data\":null}")},
      {"wrong kind", Fault::RawBody("{\"code\":\"200\",\"msg\":\"OK\",\"data\":[]}")},
      {"not an object", Fault::RawBody("[200]")},
      {"empty 204", [] { Fault f = Fault::RawBody(""); f.httpStatus = 204; return f; }()},
      {"dropped", Fault::Drop()},
      {"time-out", Fault::Delay(4000)},
  };
  for (const auto& [name, fault] : faults) {
    SCOPED_TRACE(name);
    const size_t logged = server_->RequestLog().size();
    // Sized in full before the first send: the callbacks hold references to the elements, and
    // growing the vector would move them.
    std::vector<Outcome> outcomes(DataCalls().size());
    for (size_t i = 0; i < DataCalls().size(); ++i) {
      server_->InjectFault(DataCalls()[i].path, fault, Times(fault));
      DataCalls()[i].send(*client_, outcomes[i]);
    }
    ASSERT_TRUE(PumpUntil([&] {
      for (auto& o : outcomes) if (!o.state) return false;
      return true;
    }));
    for (size_t i = 0; i < outcomes.size(); ++i) {
      EXPECT_EQ(outcomes[i].state, NetworkState::ERROR) << DataCalls()[i].path;
      EXPECT_FALSE(outcomes[i].hasData) << DataCalls()[i].path;
    }
    server_->ClearFaults();
    if (fault.delayMs > 0) {
      // Let the server finish the answers the client gave up on, so they hold no server thread.
      ASSERT_TRUE(PumpUntil([&] {
        auto log = server_->RequestLog();
        // A status of 0 stands for a request still being answered. Starting at `logged` skips the
        // entries of earlier rounds.
        for (size_t i = logged; i < log.size(); ++i) if (log[i].status == 0) return false;
        return true;
      }));
    }
    // A failed sign-in leaves the sign-in state as it was.
    EXPECT_EQ(client_->UID(), login.uid);
    EXPECT_TRUE(client_->HasToken());
  }
  // And with good replies again, all succeed. A faulted sign-in that the server did handle
  // replaced the session (one live session per account), so sign in afresh first; the sign-in of
  // the round goes last, as it replaces the session the others use.
  server_->ClearFaults();
  SignIn("guest-rules");
  std::vector<Outcome> outcomes(DataCalls().size());
  for (size_t i = 0; i < DataCalls().size(); ++i) {
    const std::string path = DataCalls()[i].path;
    if (path == "postbox/reward" || path == "auth/login") continue;
    DataCalls()[i].send(*client_, outcomes[i]);
  }
  // The other replies must be in before the sign-in goes out, since it ends the session those
  // requests carry.
  ASSERT_TRUE(Settle());
  for (size_t i = 0; i < DataCalls().size(); ++i) {
    if (std::string(DataCalls()[i].path) == "auth/login") DataCalls()[i].send(*client_, outcomes[i]);
  }
  ASSERT_TRUE(Settle());
  // The bound stops before the last entry: of the six calls, 0 to 4 are checked, and 5,
  // postbox/reward, was not sent in this round and has no state.
  for (size_t i = 0; i + 1 < outcomes.size(); ++i) EXPECT_EQ(outcomes[i].state, NetworkState::NORMAL) << DataCalls()[i].path;
}

// For saves the value beside ERROR is the HTTP status, or 0 when no answer came, so the caller can
// tell the two apart. Both saves carry the same record: the second is sent only because the first
// one's failure made the client forget its body. Started together, the second would come back
// DUPLICATED.
TEST_F(ServerClientTest, TransportFailuresLogTheStatusAndHandItOn) {
  SignIn();
  base::LogCapture log;
  Got<int32_t> save500, saveDropped;
  server_->InjectFault("users/data/save", Fault::Status(500));
  client_->SaveDataAll({client_->GetObjectRequestData<TestRecord>("user", TestRecord{"x", 1})}, save500.Callback());
  ASSERT_TRUE(Settle());
  server_->InjectFault("users/data/save", Fault::Drop());
  client_->SaveDataAll({client_->GetObjectRequestData<TestRecord>("user", TestRecord{"x", 1})}, saveDropped.Callback());
  ASSERT_TRUE(Settle());
  EXPECT_EQ(save500.state, NetworkState::ERROR);
  EXPECT_EQ(save500.value, 500);
  EXPECT_TRUE(log.Contains("Error: HTTP error 500 500", base::LogLevel::Error));
  EXPECT_EQ(saveDropped.state, NetworkState::ERROR);
  EXPECT_EQ(saveDropped.value, 0);

  Got<std::optional<std::string>> spec;
  server_->InjectFault("spec", Fault::Status(404));
  client_->GetSpecData(57, spec.Callback());
  ASSERT_TRUE(Settle());
  EXPECT_EQ(spec.state, NetworkState::ERROR);
  EXPECT_TRUE(log.Contains("Error url : " + base_ + "/tavrinhold/prod/tavrinhold-spec-57.json error : ",
                           base::LogLevel::Error));
  EXPECT_TRUE(log.Contains(" code : 404", base::LogLevel::Error));
}

// Two kinds of endpoint where a code other than 200 is not simply a failure. A ranking reply with
// 60000 still hands on its data under a state of its own, and a nickname or region save with 409
// is a NORMAL answer of false.
TEST_F(ServerClientTest, RankingAndNicknameCodes) {
  SignIn();
  struct RankingCase {
    const char* name;
    Fault fault;
    NetworkState state;
    bool hasData;
    // Whether the rank receiver ran. It is separate from hasData, as code 60000 brings data but
    // leaves the rank alone.
    bool rankKept;
  };
  const RankingCase rankings[] = {
      {"200", Fault::Delay(0), NetworkState::NORMAL, true, true},
      {"60000", Fault::Code(60000), NetworkState::RANKING_EXCEPTION, true, false},
      {"code 500", Fault::Code(500), NetworkState::ERROR, false, false},
      {"200 without data", Fault::RawBody("{\"code\":200,\"msg\":\"OK\",\"data\":null}"), NetworkState::ERROR, false,
       false},
      {"HTTP 503", Fault::Status(503), NetworkState::ERROR, false, false},
  };
  for (const auto& c : rankings) {
    SCOPED_TRACE(c.name);
    std::optional<int32_t> rank;
    client_->SetRankReceiver([&](int32_t r) { rank = r; });
    server_->InjectFault("rankings/weekly", c.fault);
    Outcome out;
    client_->UpdateWeeklyRanking("SCORE_RANKING", 100.0f, RankInfo{3, 1.0f}, Into<WeeklyRankingInfo>(out));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(out.state, c.state);
    EXPECT_EQ(out.hasData, c.hasData);
    EXPECT_EQ(rank.has_value(), c.rankKept);
  }

  struct NicknameCase {
    const char* name;
    Fault fault;
    NetworkState state;
    bool value;
  };
  const NicknameCase nicknames[] = {
      {"409", Fault::Code(409), NetworkState::NORMAL, false},
      {"HTTP 500", Fault::Status(500), NetworkState::ERROR, false},
      {"not JSON", Fault::RawBody("nope"), NetworkState::ERROR, false},
      {"200", Fault::Delay(0), NetworkState::NORMAL, true},
  };
  for (const auto& c : nicknames) {
    SCOPED_TRACE(c.name);
    server_->InjectFault("users/nickname/save", c.fault);
    server_->InjectFault("users/region/save", c.fault);
    Got<bool> nickname, region;
    client_->ChangeNickName(std::string("Name") + c.name, nickname.Callback());
    client_->SaveServerAndName(std::string("Name") + c.name, region.Callback());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(nickname.state, c.state);
    // The value is an optional, so false here means the callback delivered false; a callback that
    // did not run would leave it empty and fail the check.
    EXPECT_EQ(nickname.value, c.value);
    EXPECT_EQ(region.state, c.state);
    EXPECT_EQ(region.value, c.value);
  }
}

// The sign-in needs the network, so it comes before the override. Clearing the request log and
// starting the capture afterwards keep its request and log lines out of the counts. TearDown lifts
// the override.
TEST_F(ServerClientTest, WithoutNetworkEveryCallFailsAtOnceQuietlyAndSendsNothing) {
  SignIn();
  server_->ClearRequestLog();
  platform::NetworkReachability::SetOverride(false);
  base::LogCapture log;
  std::vector<Outcome> outcomes(DataCalls().size());
  for (size_t i = 0; i < DataCalls().size(); ++i) DataCalls()[i].send(*client_, outcomes[i]);
  Got<int32_t> save;
  Got<bool> nickname;
  Got<std::optional<std::string>> spec;
  Outcome ranking;
  client_->SaveDataAll({client_->GetObjectRequestData<TestRecord>("user", TestRecord{})}, save.Callback());
  client_->ChangeNickName("Offline", nickname.Callback());
  client_->GetSpecData(57, spec.Callback());
  client_->UpdateWeeklyRanking("SCORE_RANKING", 1.0f, std::nullopt, Into<WeeklyRankingInfo>(ranking));
  // No frame stepped: all answered inside the calls.
  for (size_t i = 0; i < outcomes.size(); ++i) EXPECT_EQ(outcomes[i].state, NetworkState::ERROR) << DataCalls()[i].path;
  EXPECT_EQ(save.state, NetworkState::ERROR);
  EXPECT_EQ(save.value, 0);
  EXPECT_EQ(nickname.state, NetworkState::ERROR);
  EXPECT_EQ(spec.state, NetworkState::ERROR);
  EXPECT_EQ(ranking.state, NetworkState::ERROR);
  EXPECT_EQ(platform::WebClient::Current().PendingCount(), 0u);
  EXPECT_EQ(log.Count(base::LogLevel::Info), 0u) << (log.Lines().empty() ? "" : log.Lines()[0].text);
  EXPECT_TRUE(server_->RequestLog().empty());
}

// The capture starts before the sign-in, so that exchange is searched too. The marker travels in
// the nickname, in the save record and in two of the injected bodies, which covers both requests
// and replies.
TEST_F(ServerClientTest, NoLogLineCarriesTheTokenOrAPlayersBody) {
  base::LogCapture log;
  AuthLoginInfo login = SignIn("guest-secret");
  const std::string marker = "Zephyrine-7731";
  // The raw body lacks its closing brace, so it fails as JSON while holding the marker: the case
  // where quoting the bad text in an error would show it. The lobby reply below is cut short in
  // the same way.
  const Fault faults[] = {Fault::Status(500), Fault::Drop(), Fault::RawBody("{\"oops\":\"" + marker + "\""),
                          Fault::Delay(4000), Fault::Code(500)};
  for (const Fault& fault : faults) {
    server_->InjectFault("users/nickname/save", fault, Times(fault));
    server_->InjectFault("users/data/save", fault, Times(fault));
    server_->InjectFault("users/lobby", Fault::RawBody("{\"code\":200,\"data\":{\"UserData\":\"" + marker + "\"}"));
    client_->ChangeNickName(marker, nullptr);
    client_->SaveDataAll({client_->GetObjectRequestData<TestRecord>("user", TestRecord{marker, 9})}, nullptr);
    client_->LobbyInfo(nullptr);
    ASSERT_TRUE(Settle());
    server_->ClearFaults();
  }
  // Makes sure errors were logged at all; with an empty log the search below would pass without
  // checking anything.
  ASSERT_GT(log.Count(base::LogLevel::Error), 0u);
  for (const auto& line : log.Lines()) {
    // An empty token would be found at position 0 of any line, so this also fails if the sign-in
    // gave none.
    EXPECT_EQ(line.text.find(login.token), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(marker), std::string::npos) << line.text;
  }
}

// The delay keeps the lobby reply on its way while the client is destroyed, and Settle then lets
// it arrive with nobody to receive it. The request count at the end shows that the call did reach
// the server, so the silence comes from the dropped reply.
TEST_F(ServerClientTest, RepliesForAClientThatIsGoneAreDropped) {
  SignIn();
  server_->InjectFault("users/lobby", Fault::Delay(100));
  bool called = false;
  client_->LobbyInfo([&](NetworkState, std::optional<::LobbyInfo>) { called = true; });
  client_->UpdateServerTime(true, [&] { called = true; });
  DestroyClient();
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(called);
  EXPECT_EQ(Requests("users/lobby").size(), 1u);
}

}  // namespace
}  // namespace servertest
