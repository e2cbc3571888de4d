// Every endpoint against the devserver: the headers and exact bytes sent, and the replies read.
#include <gtest/gtest.h>

#include "tests/server/ServerClientFixture.h"

namespace servertest {
namespace {

// The calls run in two rounds, one before and one after SignIn, and the devserver's request log is
// then compared with bodies built from Common(uid). Comparing whole strings also pins the order of
// the JSON fields.
TEST_F(ServerClientTest, OpenCallsNeverCarryTheTokenAndPlayerCallsCarryItAfterSignIn) {
  // Before sign-in: the four open calls, and a player call, which goes with uid 0 and no header.
  Got<std::optional<VersionInfo>> version;
  Got<std::optional<ServerConfig>> config;
  Got<std::optional<::LobbyInfo>> lobbyBefore;
  bool timeDone = false;
  client_->CheckVersion(version.Callback());
  client_->GetConfig(config.Callback());
  // This callback takes no arguments, so a plain flag records its arrival where the other calls
  // use a Got.
  client_->UpdateServerTime(true, [&] { timeDone = true; });
  client_->LobbyInfo(lobbyBefore.Callback());
  // All four replies must be in before signing in. Otherwise the signed-out lobby call could mix
  // with the signed-in one, and the first logged users/lobby entry would no longer be known to be
  // the signed-out one.
  ASSERT_TRUE(PumpUntil([&] { return version.Arrived() && config.Arrived() && timeDone && lobbyBefore.Arrived(); }));
  EXPECT_EQ(lobbyBefore.state, NetworkState::ERROR);  // 401

  AuthLoginInfo login = SignIn("guest-abc");
  // Uid 0 is what a signed-out client sends, so a real account must have a positive uid.
  ASSERT_GT(login.uid, 0);
  ASSERT_EQ(login.token.size(), 32u);
  EXPECT_EQ(client_->UID(), login.uid);
  EXPECT_TRUE(client_->HasToken());

  // After sign-in: every call once more.
  devserver::Mail gift;
  // This is the first mail on the server, so it gets post id 1, the id that the claim further down
  // asks for.
  gift.uid = login.uid;
  gift.rewardType = "jewel";
  gift.rewardCount = 5;
  server_->AddMail(gift);
  Got<std::optional<::LobbyInfo>> lobby;
  Got<bool> nickname, region;
  Got<std::optional<WeeklyRankingInfo>> ranking;
  Got<std::optional<PostBoxInfo>> posts;
  Got<std::optional<PostBoxReward>> reward;
  Got<int32_t> save;
  // The provider supplies the country field of the postbox/list body, expected below as
  // "country":"KR".
  client_->SetPlayerLanguageProvider([] { return std::string("KR"); });
  // The open calls are repeated while signed in, so that each of their paths is logged twice and
  // the second entry shows whether the token or the uid leaks into them.
  client_->CheckVersion(version.Callback());
  client_->GetConfig(config.Callback());
  client_->UpdateServerTime(true, nullptr);
  Got<std::optional<AuthLoginInfo>> again;
  // Signing in again with the same guest id must find the existing account: the same uid, and
  // isNew 0.
  client_->AuthLogin("guest-abc", "guest", again.Callback());
  // The second sign-in has to be answered before the player calls go out, because the expected
  // Authorization header is built from the token of that reply.
  ASSERT_TRUE(Settle());
  ASSERT_EQ(again.state, NetworkState::NORMAL);
  EXPECT_EQ((*again.value)->isNew, 0);
  EXPECT_EQ((*again.value)->uid, login.uid);
  client_->LobbyInfo(lobby.Callback());
  client_->ChangeNickName("Brightblade", nickname.Callback());
  // Only a name is given here, so the region is expected in the body as an explicit null rather
  // than left out.
  client_->SaveServerAndName("Brightblade", region.Callback());
  // 1250.5 and 3.25 have exact binary forms, so the floats print in the JSON as the same short
  // text that the table expects. A score such as 0.1f could come out with extra digits.
  client_->UpdateWeeklyRanking("SCORE_RANKING", 1250.5f, RankInfo{7, 3.25f}, ranking.Callback());
  client_->GetPostBox(posts.Callback());
  client_->GetPostBoxReward(1, reward.Callback());
  client_->ReportPayment("tv_pack", "order-9", "4.99", "EUR", "receipt-bytes");
  client_->SaveDataAll({client_->GetObjectRequestData<TestRecord>("user", TestRecord{"Ann", 5})}, save.Callback());
  ASSERT_TRUE(Settle());

  // Common returns the shared opening of a body without its closing brace, so each expectation
  // appends either "}" or a comma and its own fields.
  const std::string common0 = Common(0);
  const std::string common = Common(login.uid);
  const std::string open[] = {"version", "config", "time", "auth/login"};
  for (const std::string& path : open) {
    auto requests = Requests(path);
    // One entry comes from each round; for auth/login they are SignIn and the repeated AuthLogin.
    ASSERT_EQ(requests.size(), 2u) << path;
    for (const auto& r : requests) {
      EXPECT_EQ(r.method, "POST");
      EXPECT_EQ(r.Header("Content-Type"), "application/json") << path;
      EXPECT_EQ(r.Header("Authorization"), "") << path;
    }
  }
  // Index 1 is the request made after sign-in. It still has to carry uid 0, so the open calls do
  // not identify the player even when the client knows the uid.
  EXPECT_EQ(Requests("version")[1].body, common0 + "}");
  EXPECT_EQ(Requests("config")[1].body, common0 + "}");
  // The time request has an empty object as its body, without the common fields.
  EXPECT_EQ(Requests("time")[1].body, "{}");
  // The log replaces the guest id by its mark, just as it does with the token, so the expected
  // body is built with the same Mark function.
  EXPECT_EQ(Requests("auth/login")[1].body, common0 + ",\"auth_id\":\"" + devserver::LoggedRequest::Mark("guest-abc") + "\",\"auth_platform\":\"guest\"}");
  // The signed-out lobby call is entry 0 and the signed-in one is entry 1; the table below checks
  // the latter.
  ASSERT_EQ(Requests("users/lobby").size(), 2u);
  EXPECT_EQ(Requests("users/lobby")[0].Header("Authorization"), "");
  EXPECT_EQ(Requests("users/lobby")[0].body, common0 + "}");

  // The token of the latest sign-in.
  // The server's log keeps a mark of the token, never the token.
  const std::string bearer = "Bearer " + devserver::LoggedRequest::Mark((*again.value)->token);
  // Each row pairs a path with the exact body of its latest request. Rows need the uid of the
  // signed-in account, which is why common replaces common0 here.
  const std::pair<std::string, std::string> player[] = {
      {"users/lobby", common + "}"},
      {"users/nickname/save", common + ",\"nickname\":\"Brightblade\"}"},
      {"users/region/save", common + ",\"nickname\":\"Brightblade\",\"region\":null}"},
      {"rankings/weekly", common + ",\"key\":\"SCORE_RANKING\",\"score\":1250.5,\"update\":1,\"week\":0,"
                                   "\"data\":{\"lv\":7,\"score\":3.25}}"},
      {"postbox/list", common + ",\"country\":\"KR\"}"},
      {"postbox/reward", common + ",\"post_id\":1}"},
      {"payment", common + ",\"product_id\":\"tv_pack\",\"order_id\":\"order-9\",\"currency_price\":\"4.99\","
                           "\"currency_code\":\"EUR\",\"receipt\":\"receipt-bytes\"}"},
      {"users/data/save", common + ",\"data_list\":[{\"uid\":" + std::to_string(login.uid) +
                              ",\"category\":\"user\",\"data\":{\"nickName\":\"Ann\",\"coin\":5}}]}"},
  };
  for (const auto& [path, body] : player) {
    // The server logs a request once its answer is written, which can be just after the client
    // has read it.
    ASSERT_TRUE(PumpUntil([&] { return !Requests(path).empty(); })) << path;
    auto requests = Requests(path);
    ASSERT_FALSE(requests.empty()) << path;
    // The last entry is the signed-in request. For users/lobby the first one was refused with 401
    // and would fail the header and status checks.
    const auto& r = requests.back();
    EXPECT_EQ(r.Header("Content-Type"), "application/json") << path;
    EXPECT_EQ(r.Header("Authorization"), bearer) << path;
    EXPECT_EQ(r.body, body) << path;
    EXPECT_EQ(r.status, 200) << path;
  }
  EXPECT_EQ(lobby.state, NetworkState::NORMAL);
  EXPECT_EQ(nickname.state, NetworkState::NORMAL);
  EXPECT_TRUE(nickname.value.value_or(false));
  EXPECT_EQ(region.state, NetworkState::NORMAL);
  EXPECT_EQ(ranking.state, NetworkState::NORMAL);
  EXPECT_EQ(posts.state, NetworkState::NORMAL);
  EXPECT_EQ(reward.state, NetworkState::NORMAL);
  EXPECT_EQ(save.state, NetworkState::NORMAL);
  // Besides the state, the save callback hands on a number, which is 200 for a save that went
  // through.
  EXPECT_EQ(save.value, 200);
}

// One client goes through all the replies in turn, and later steps build on what earlier ones left
// on the server: the saved category shows up in the lobby, and the mail is first counted, then
// listed, then claimed.
TEST_F(ServerClientTest, RepliesAreReadIntoTheirRecords) {
  // Every field gets a different value, so a reply field read into the wrong member would show up.
  devserver::GameApi::VersionStatus locked;
  locked.status = 5;
  locked.appVersion = 1000;
  locked.bannedMsg = "cheating";
  locked.bannedExpired = 90061;
  server_->SetVersionStatus(locked);
  Got<std::optional<VersionInfo>> version;
  Got<std::optional<ServerConfig>> config;
  Got<std::optional<std::string>> spec, missingSpec;
  client_->CheckVersion(version.Callback());
  client_->GetConfig(config.Callback());
  client_->GetSpecData(57, spec.Callback());
  // The version reply names spec 57 and the server has a file for it. Version 58 has none, which
  // gives the failing case.
  client_->GetSpecData(58, missingSpec.Callback());
  ASSERT_TRUE(Settle());
  ASSERT_EQ(version.state, NetworkState::NORMAL);
  // The first dereference opens the optional in Got, which is filled when the callback runs; the
  // second opens the optional reply, which is empty on an error.
  const VersionInfo& v = **version.value;
  EXPECT_EQ(v.status, 5);
  EXPECT_EQ(v.spec_version, 57);
  EXPECT_EQ(v.app_version, 1000);
  EXPECT_EQ(v.isBannedMsg, "cheating");
  EXPECT_EQ(v.isBannedExpired, 90061);
  ASSERT_EQ(config.state, NetworkState::NORMAL);
  const auto& rows = (*config.value)->config;
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].id, 1);
  EXPECT_EQ(rows[0].key, "stageReward_multiple");
  EXPECT_EQ(rows[0].value, "1.5");
  EXPECT_EQ(rows[0].type, "float");
  EXPECT_FALSE(rows[1].filter.has_value());
  ASSERT_EQ(spec.state, NetworkState::NORMAL);
  // The spec file is handed on as raw text, including its final newline, and is not parsed by the
  // client.
  EXPECT_EQ(**spec.value, "{\"Hero\":[{\"id\":10001}]}\n");
  // Specs are fetched with GET from a path that has the version in the file name. Using at(0)
  // makes a missing log entry throw instead of reading past the end.
  EXPECT_EQ(Requests("/tavrinhold/prod/tavrinhold-spec-57.json").at(0).method, "GET");
  EXPECT_EQ(missingSpec.state, NetworkState::ERROR);
  // The callback did run, so the outer optional is filled, while the reply inside it is empty.
  EXPECT_FALSE(missingSpec.value->has_value());

  // Sign-in: state kept; first sign-in is new.
  AuthLoginInfo first = SignIn("guest-reader");
  EXPECT_EQ(first.isNew, 1);
  EXPECT_EQ(first.isBanned, 0);
  EXPECT_EQ(client_->DayOfJoin(), first.joined_day);
  EXPECT_GT(first.joined_day, 0);

  // Lobby of an account with nothing saved, then with a saved category and a mail.
  Got<std::optional<::LobbyInfo>> empty;
  client_->LobbyInfo(empty.Callback());
  ASSERT_TRUE(Settle());
  ASSERT_EQ(empty.state, NetworkState::NORMAL);
  // With nothing saved, UserData as a whole is absent, rather than present with empty categories.
  EXPECT_FALSE((*empty.value)->UserData.has_value());
  EXPECT_EQ((*empty.value)->existsPost, 0);

  Got<int32_t> save;
  client_->SaveDataAll({client_->GetListRequestData<TestRecord>("equipment", {{"a", 1}, {"b", 2}})}, save.Callback());
  ASSERT_TRUE(Settle());
  server_->AddMail({.uid = first.uid, .senderUid = 3, .senderNickname = "GM", .rewardType = "jewel", .rewardId = 0,
                    .title = "Gift", .desc = "For you", .rewardCount = 300, .expireTime = 2000000000, .tab = 1});
  Got<std::optional<::LobbyInfo>> lobby;
  client_->LobbyInfo(lobby.Callback());
  ASSERT_TRUE(Settle());
  ASSERT_EQ(lobby.state, NetworkState::NORMAL);
  ASSERT_TRUE((*lobby.value)->UserData.has_value());
  ASSERT_TRUE((*lobby.value)->UserData->equipment.has_value());
  EXPECT_EQ((*lobby.value)->UserData->equipment->size(), 2u);
  // Once one category is saved, UserData exists, but a category that was never saved still stays
  // empty.
  EXPECT_FALSE((*lobby.value)->UserData->user.has_value());
  EXPECT_EQ((*lobby.value)->existsPost, 1);

  // Mailbox and claim.
  Got<std::optional<PostBoxInfo>> posts;
  client_->GetPostBox(posts.Callback());
  ASSERT_TRUE(Settle());
  ASSERT_EQ(posts.state, NetworkState::NORMAL);
  ASSERT_EQ((*posts.value)->list.size(), 1u);
  const PostBoxData& mail = (*posts.value)->list[0];
  EXPECT_EQ(mail.sender_uid, 3);
  EXPECT_EQ(mail.sender_nickname, "GM");
  EXPECT_EQ(mail.reward_type, "jewel");
  EXPECT_EQ(mail.title, "Gift");
  EXPECT_EQ(mail.desc, "For you");
  EXPECT_EQ(mail.reward_count, 300);
  // 2000000000 still fits in a signed 32-bit number, whose maximum is 2147483647. The record test
  // at the end of the file covers a larger time.
  EXPECT_EQ(mail.expire_time, 2000000000);
  EXPECT_EQ(mail.tab, 1);
  Got<std::optional<PostBoxReward>> claim, again;
  client_->GetPostBoxReward(mail.post_id, claim.Callback());
  ASSERT_TRUE(Settle());
  // The first claim is settled before the second is sent, so it is certain which of the two finds
  // the mail gone.
  client_->GetPostBoxReward(mail.post_id, again.Callback());
  ASSERT_TRUE(Settle());
  ASSERT_EQ(claim.state, NetworkState::NORMAL);
  EXPECT_EQ((*claim.value)->post_id, mail.post_id);
  EXPECT_EQ(again.state, NetworkState::ERROR);  // code 404: the mail is gone
  EXPECT_FALSE(again.value->has_value());

  // Ranking: rows read, own rank handed on after the callback.
  std::vector<std::string> order;
  // The receiver stays registered after this step, so order is compared before the next ranking
  // request, which could append to it.
  client_->SetRankReceiver([&](int32_t rank) { order.push_back("rank " + std::to_string(rank)); });
  Got<std::optional<WeeklyRankingInfo>> ranking;
  client_->UpdateWeeklyRanking("SCORE_RANKING", 500.0f, RankInfo{12, 4.5f},
                               [&](NetworkState s, std::optional<WeeklyRankingInfo> info) {
                                 // The wrapper notes when the callback runs and then passes the
                                 // reply on to ranking, so one request gives both the order and
                                 // the data.
                                 order.push_back("callback");
                                 ranking.Callback()(s, std::move(info));
                               });
  ASSERT_TRUE(Settle());
  ASSERT_EQ(ranking.state, NetworkState::NORMAL);
  const WeeklyRankingInfo& table = **ranking.value;
  EXPECT_EQ(table.myInfo.uid, first.uid);
  // This account has the only entry on the table, so its rank and the user count are both 1.
  EXPECT_EQ(table.myInfo.rank, 1);
  EXPECT_EQ(table.totalUserCount, 1);
  EXPECT_GT(table.weekNumber, 0);
  ASSERT_EQ(table.rankings.size(), 1u);
  EXPECT_EQ(table.rankings[0].score, 500.0f);
  ASSERT_TRUE(table.rankings[0].data.has_value());
  EXPECT_EQ(table.rankings[0].data->lv, 12);
  EXPECT_EQ(table.rankings[0].data->score, 4.5f);
  EXPECT_EQ(order, (std::vector<std::string>{"callback", "rank 1"}));

  // A ranking read without an update sends update 0 and a null data.
  client_->UpdateWeeklyRanking("SCORE_RANKING", 0.0f, std::nullopt, nullptr);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Requests("rankings/weekly").back().body,
            Common(first.uid) + ",\"key\":\"SCORE_RANKING\",\"score\":0,\"update\":0,\"week\":0,\"data\":null}");

  // A nickname another account holds (ignoring case): NORMAL with false.
  Got<bool> mine, taken;
  client_->ChangeNickName("Moonfall", mine.Callback());
  ASSERT_TRUE(Settle());
  // Signing in again on the same client switches it to another account, so the next nickname
  // request comes from a player who does not hold the name.
  SignIn("guest-other");
  client_->ChangeNickName("MOONFALL", taken.Callback());
  ASSERT_TRUE(Settle());
  EXPECT_EQ(mine.state, NetworkState::NORMAL);
  EXPECT_TRUE(*mine.value);
  EXPECT_EQ(taken.state, NetworkState::NORMAL);
  // A taken name is an ordinary answer and not a failed call, so callers must look at the value
  // and not only at the state.
  EXPECT_FALSE(*taken.value);
}

TEST_F(ServerClientTest, SpecAddressTakesTheVersionAndTheDefaultsPointAtTheLocalServer) {
  client_->SetCdnAddress("https://cdn.example.test/tavrinhold/prod/tavrinhold-spec-{0}.json");
  // The address keeps its {0} placeholder; the version is filled in only when a spec is requested.
  EXPECT_EQ(client_->GetSpecDataUrl(), "https://cdn.example.test/tavrinhold/prod/tavrinhold-spec-{0}.json");
  EXPECT_EQ(client_->GetApiURL("users/lobby"), base_ + "/tavrinhold-idle/users/lobby");

  // A second client logs and stays unregistered; its defaults come from the environment.
  base::LogCapture log;
  ::setenv("TAVRIN_SERVER", "https://game.example.test/tavrinhold-idle/", 1);
  // The environment variable is read while the client is being made, so it is set just before and
  // removed right after. Left in place, it would also change the third client's address.
  NetworkManager* second = MakeClient("Second");
  ::unsetenv("TAVRIN_SERVER");
  EXPECT_TRUE(log.Contains("NetworkManager is already attached", base::LogLevel::Error));
  EXPECT_EQ(NetworkManager::Instance(), client_);
  EXPECT_EQ(second->ServerAddress(), "https://game.example.test/tavrinhold-idle/");
  // The CDN address set on the first client belongs to that client alone, so the second one still
  // has the default.
  EXPECT_EQ(second->GetSpecDataUrl(), NetworkManager::DEFAULT_CDN);
  host_->GetEngine().DestroyImmediate(second->GetNode());
  // The registered client has to go before another can take its place, which the third client then
  // does without the variable set.
  DestroyClient();
  EXPECT_EQ(NetworkManager::Instance(), nullptr);
  NetworkManager* third = MakeClient("Third");
  EXPECT_EQ(NetworkManager::Instance(), third);
  EXPECT_EQ(third->ServerAddress(), NetworkManager::DEFAULT_SERVER);
}

}  // namespace
}  // namespace servertest

namespace servertest {
namespace {

// A mail expiring after January 2038 needs 64 bits; one mail that cannot be read is left out with
// a log line and the others are shown.
TEST(PostBoxRecordTest, LateExpiryReadsAndABadMailIsSkipped) {
  base::LogCapture log;
  PostBoxInfo info;
  std::string error;
  // Two unreadable mails do not fail the whole read: FromJsonText still returns true. 4102444800
  // is above 2147483647, so a 32-bit field could not hold it.
  ASSERT_TRUE(base::FromJsonText(R"({"list":[
      {"post_id":1,"reward_type":"jewel","reward_count":5,"expire_time":4102444800},
      {"post_id":2,"reward_count":"many"},
      null,
      {"post_id":3,"reward_type":"coin","reward_count":9,"expire_time":1700000000}]})",
                                 info, &error))
      << error;
  ASSERT_EQ(info.list.size(), 2u);
  EXPECT_EQ(info.list[0].post_id, 1);
  EXPECT_EQ(info.list[0].expire_time, int64_t{4102444800});
  EXPECT_EQ(info.list[1].post_id, 3);
  // The number in brackets is the position in the list, counted from 0, and not the post id:
  // position 1 is the mail with post_id 2, and position 2 is the null.
  EXPECT_TRUE(log.Contains("mail [1] skipped: reward_count", base::LogLevel::Error));
  EXPECT_TRUE(log.Contains("mail [2] skipped", base::LogLevel::Error));
}

}  // namespace
}  // namespace servertest
