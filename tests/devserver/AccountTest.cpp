// Sign-in, the token and uid rules of the signed-in player's endpoints, and the ban.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/devserver/DevServerFixture.h"

namespace devserver {
namespace {

using base::Json;

TEST_F(DevServerTest, FirstSignInMakesAnAccountAndLaterSignInsFindItWithANewToken) {
  Json first = Login("guest", "guest-abc");
  EXPECT_EQ(first["code"], 200);
  const Json& data = first["data"];
  // The expected names aren't in alphabetical order, so this holds the order of the fields in the
  // reply as well as the set of them. It relies on the Json type keeping the order of insertion.
  std::vector<std::string> keys;
  for (auto it = data.begin(); it != data.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"isNew", "isNickname", "uid", "isBanned", "isRegion", "token", "joined_day"}));
  EXPECT_EQ(data["isNew"], 1);
  EXPECT_EQ(data["isBanned"], 0);
  EXPECT_GT(data["uid"].get<int>(), 0);
  std::string token = data["token"].get<std::string>();
  EXPECT_EQ(token.size(), 32u);
  EXPECT_TRUE(std::all_of(token.begin(), token.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }))
      << token;
  // The day comes from the server's own clock, which tests can shift, and not from the machine's
  // clock directly.
  EXPECT_EQ(data["joined_day"], ServerClock::DayNumber(server_->ServerNow()));

  // The same platform and id lead back to the same account and joining day. Only the token is new,
  // because every sign-in issues another one.
  Json second = Login("guest", "guest-abc")["data"];
  EXPECT_EQ(second["isNew"], 0);
  EXPECT_EQ(second["uid"], data["uid"]);
  EXPECT_EQ(second["joined_day"], data["joined_day"]);
  EXPECT_NE(second["token"], data["token"]);

  // The account is per (platform, id).
  Json other = Login("google", "guest-abc")["data"];
  EXPECT_EQ(other["isNew"], 1);
  EXPECT_NE(other["uid"], data["uid"]);

  // The id is left out and the platform kept, so the 400 is for the missing field. The uid in the
  // body is 0 because nobody is signed in yet.
  Json missing = Json::object();
  missing["auth_platform"] = "guest";
  auto bad = Post("auth/login", Body(0, missing));
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->status, 400);
}

TEST_F(DevServerTest, TokenUidAndContentTypeRules) {
  SignedIn a = SignIn("a");
  SignedIn b = SignIn("b");
  std::string lobby = base::WriteJson(Body(a.uid));
  Json noDevice = Body(a.uid);
  noDevice.erase("d");
  Json badPlatform = Body(a.uid);
  badPlatform["p"] = "windows";

  // Bodies are kept as text and not as Json, so that a row can send something that isn't an object
  // at all.
  struct Case {
    const char* what;
    std::string body;
    std::string token;
    std::string contentType;
    int status;
  };
  // Each row but the last breaks a single rule, so the status belongs to that rule. 401 means the
  // token names no session, 403 that the session is real but the uid in the body isn't its own.
  // The last row shows that a charset after the media type is accepted.
  const Case cases[] = {
      {"no token", lobby, "", "application/json", 401},
      {"unknown token", lobby, "0123456789abcdef0123456789abcdef", "application/json", 401},
      {"another player's uid", base::WriteJson(Body(b.uid)), a.token, "application/json", 403},
      {"not JSON content", lobby, a.token, "text/plain", 415},
      {"no d", base::WriteJson(noDevice), a.token, "application/json", 400},
      {"unknown p", base::WriteJson(badPlatform), a.token, "application/json", 400},
      {"not an object", "[1]", a.token, "application/json", 400},
      {"own uid and token", lobby, a.token, "application/json; charset=utf-8", 200},
  };
  for (const Case& c : cases) {
    auto result = Post("users/lobby", c.body, c.token, c.contentType);
    // A failed call leaves no response to read, so the test has to stop here before the result is
    // dereferenced.
    ASSERT_TRUE(result) << c.what;
    EXPECT_EQ(result->status, c.status) << c.what << ": " << result->body;
  }
  // The open endpoints need no token; the clock takes "{}".
  auto time = Post("time", std::string("{}"));
  ASSERT_TRUE(time);
  EXPECT_EQ(time->status, 200);
  // No token is needed for the version, but the common body fields still are: the same call with
  // an empty object is answered 400 below.
  EXPECT_EQ(Post("version", Body(0))->status, 200);
  EXPECT_EQ(Post("version", std::string("{}"))->status, 400);
}

TEST_F(DevServerTest, ASaveWithAnOlderSignInIsRefusedAsAnotherDevice) {
  SignedIn first = SignIn("device-swap");
  SignedIn second = SignIn("device-swap");
  // The save endpoint tells an outdated session apart from an unknown one. The reply carries a
  // code of its own for "other device", where the other endpoints answer a plain 401.
  Json reply = Envelope(Post("users/data/save", SaveBody(first.uid, {{"user", "{\"level\":2}"}}), first.token));
  EXPECT_EQ(reply["code"], GameApi::kCodeOtherDevice);
  // The refusal has to come before the write. The two saves use different levels, 2 and 3, so the
  // stored text also shows which of them got through.
  EXPECT_FALSE(server_->StoredCategory(first.uid, "user"));
  EXPECT_EQ(Envelope(Post("users/data/save", SaveBody(second.uid, {{"user", "{\"level\":3}"}}), second.token))["code"],
            200);
  EXPECT_EQ(server_->StoredCategory(second.uid, "user"), "{\"level\":3}");
}

// One live session per account: the older sign-in can no longer claim the newer device's mail or
// rename the player, and every token expires.
TEST_F(DevServerTest, AnOlderSignInIsRefusedOnEveryCallAndTokensExpire) {
  SignedIn first = SignIn("device-swap");
  Mail gift;
  gift.uid = first.uid;
  gift.rewardType = "jewel";
  gift.rewardCount = 5;
  // The mail is added before the second sign-in and its id goes into the claim below, so the older
  // session is refused a reward that really exists.
  const int64_t mail = server_->AddMail(gift);
  SignedIn second = SignIn("device-swap");
  Json nickname = Json::object();
  nickname["nickname"] = "Thief";
  Json claim = Json::object();
  claim["post_id"] = mail;
  Json country = Json::object();
  country["country"] = "EN";
  // Every body has the old session's correct uid and the fields its endpoint takes. What is left
  // to refuse is the token alone.
  const std::pair<const char*, Json> calls[] = {{"users/lobby", Body(first.uid)},
                                                {"users/nickname/save", Body(first.uid, nickname)},
                                                {"postbox/list", Body(first.uid, country)},
                                                {"postbox/reward", Body(first.uid, claim)}};
  for (const auto& [path, body] : calls) {
    auto result = Post(path, body, first.token);
    ASSERT_TRUE(result) << path;
    EXPECT_EQ(result->status, 401) << path;
  }
  EXPECT_FALSE(server_->StoredCategory(first.uid, "user"));
  // These two lines look through the newer session for traces of the refused calls: the nickname
  // is still null, and the mail is still waiting to be claimed.
  EXPECT_EQ(Envelope(Post("users/lobby", Body(second.uid), second.token))["data"]["nickname"], nullptr);
  EXPECT_EQ(Envelope(Post("users/lobby", Body(second.uid), second.token))["data"]["existsPost"], 1);

  // Moving the clock 604,801 s ahead, one second past seven days, ages the token without waiting.
  // The newest session is used, so the 401 comes from its age and not from a later sign-in.
  server_->SetClockSkew(7 * 86400 + 1);
  auto expired = Post("users/lobby", Body(second.uid), second.token);
  ASSERT_TRUE(expired);
  EXPECT_EQ(expired->status, 401);
  // The skew stays in place, so a new token has to be dated by the shifted clock as well, or it
  // would be expired from the start.
  SignedIn third = SignIn("device-swap");
  EXPECT_EQ(Envelope(Post("users/lobby", Body(third.uid), third.token))["code"], 200);
}

// The data file is private and holds no sign-in id in the clear (an id is the account's whole
// credential); the account is found again after a restart.
TEST_F(DevServerTest, DataFileIsPrivateAndKeepsOnlyHashesOfSignInIds) {
  DevServerOptions options;
  options.contentDir = contentDir_.string();
  options.dataPath = (contentDir_ / "state.db").string();
  StartServer(options);
  SignedIn first = SignIn("guest-id-in-the-clear-4711");
  // A second platform puts another id into the file. Both ids contain the same words, so the one
  // search at the end covers both.
  SignIn("platform-id-in-the-clear-0815", "google");
  StartServer(options);  // reopens the file
  SignedIn again = SignIn("guest-id-in-the-clear-4711");
  EXPECT_EQ(again.uid, first.uid);
  // Sign-ins are looked up through a connection of their own to the file, which sees each one as
  // soon as it is committed.
  EXPECT_EQ(Envelope(Post("users/lobby", Body(again.uid), again.token))["code"], 200);
  SignedIn newer = SignIn("guest-id-in-the-clear-4711");
  // This comes straight after the newer sign-in, so a lookup that still saw the old state of the
  // file would let the replaced token through.
  EXPECT_EQ(Post("users/lobby", Body(again.uid), again.token)->status, 401);
  EXPECT_EQ(Envelope(Post("users/lobby", Body(newer.uid), newer.token))["code"], 200);
  // SQLite may keep recent commits in the "-wal" file beside the database, so that file needs the
  // same permissions and the same search. It can be absent, for example after a checkpoint on
  // closing, and is then skipped.
  for (const char* suffix : {"", "-wal"}) {
    const auto path = options.dataPath + suffix;
    if (!std::filesystem::exists(path)) continue;
    // The mask leaves just the nine permission bits, and what remains must be read and write for
    // the owner alone, mode 0600.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << path;
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator are needed: without them the line declares a
    // function. The string keeps zero bytes, so the search runs through the whole binary file.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find("in-the-clear"), std::string::npos) << path;
  }
}

TEST_F(DevServerTest, BanningEndsSessionsAndSignInReportsItWithoutAToken) {
  SignedIn a = SignIn("to-ban");
  ASSERT_TRUE(server_->SetBanned(a.uid, true));
  // Banning a uid that has no account reports false, so a caller can tell that nothing was
  // changed.
  EXPECT_FALSE(server_->SetBanned(999999, true));
  EXPECT_EQ(Post("users/lobby", Body(a.uid), a.token)->status, 401);
  // Login is used here and not SignIn, because the reply to a banned account has no token to go on
  // with. The uid is still given and the call itself succeeds.
  Json data = Login("guest", "to-ban")["data"];
  EXPECT_EQ(data["isBanned"], 1);
  EXPECT_EQ(data["uid"], a.uid);
  EXPECT_TRUE(data["token"].is_null());

  ASSERT_TRUE(server_->SetBanned(a.uid, false));
  // Once the ban is lifted the player signs in again and works with the new token.
  SignedIn again = SignIn("to-ban");
  EXPECT_EQ(Post("users/lobby", Body(again.uid), again.token)->status, 200);
}

}  // namespace
}  // namespace devserver
