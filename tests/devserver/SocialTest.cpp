// Nicknames, the weekly ranking and the mailbox.
#include "tests/devserver/DevServerFixture.h"

namespace devserver {
namespace {

using base::Json;


// Wraps the social calls so that tests read as actions of a player. Rank and Mails expect code 200
// and return the data, while SaveNickname and Claim hand back the code or the whole envelope,
// because tests also expect refusals from them.
class SocialTest : public DevServerTest {
 protected:
  int SaveNickname(const SignedIn& who, const std::string& name) {
    Json fields = Json::object();
    fields["nickname"] = name;
    return Envelope(Post("users/nickname/save", Body(who.uid, fields), who.token))["code"].get<int>();
  }

  // Without a score the call only reads: update is 0 and data is null. With one, update is 1 and
  // data carries the level and a hundredth of the score, so 5750 is sent along with 57.5.
  Json Rank(const SignedIn& who, std::optional<double> score, int lv = 1, int week = 0) {
    Json fields = Json::object();
    fields["key"] = "SCORE_RANKING";
    fields["score"] = score.value_or(0);
    fields["update"] = score ? 1 : 0;
    fields["week"] = week;
    if (score) {
      Json info = Json::object();
      info["lv"] = lv;
      info["score"] = *score / 100;
      fields["data"] = info;
    } else {
      fields["data"] = nullptr;
    }
    Json reply = Envelope(Post("rankings/weekly", Body(who.uid, fields), who.token));
    EXPECT_EQ(reply["code"], 200);
    return reply["data"];
  }

  Json Mails(const SignedIn& who) {
    Json fields = Json::object();
    fields["country"] = "EN";
    Json reply = Envelope(Post("postbox/list", Body(who.uid, fields), who.token));
    EXPECT_EQ(reply["code"], 200);
    return reply["data"]["list"];
  }

  Json Claim(const SignedIn& who, int64_t postId) {
    Json fields = Json::object();
    fields["post_id"] = postId;
    return Envelope(Post("postbox/reward", Body(who.uid, fields), who.token));
  }
};

TEST_F(SocialTest, NicknamesAreUniqueIgnoringCase) {
  SignedIn a = SignIn("a");
  SignedIn b = SignIn("b");
  EXPECT_EQ(SaveNickname(a, "Alice"), 200);
  // Differs from a's "Alice" in letter case only, so it counts as taken.
  EXPECT_EQ(SaveNickname(b, "aLICE"), GameApi::kCodeNicknameTaken);
  EXPECT_EQ(SaveNickname(b, "Alice2"), 200);
  EXPECT_EQ(SaveNickname(a, "ALICE"), 200);  // one's own name in another case
  EXPECT_EQ(SaveNickname(a, "Émile"), 200);
  // The comparison folds letters beyond ASCII too: É and é are the same name.
  EXPECT_EQ(SaveNickname(b, "éMILE"), GameApi::kCodeNicknameTaken);
  // Blank in any script is no name, as the client holds too.
  for (const char* blank : {"  ", "\u3000\u3000", "\t\u00a0\u2003"}) {
    // The blanks include the ideographic space, the no-break space and the em space, which a check
    // for ASCII blanks would let through.
    EXPECT_EQ(SaveNickname(b, blank), GameApi::kCodeBadRequest) << blank;
  }
  // Wide spaces around a visible letter do not make a name blank.
  EXPECT_EQ(SaveNickname(b, "\u3000x\u3000"), 200);
  // The old name is free again once its owner changed it.
  EXPECT_EQ(SaveNickname(b, "alice"), 200);

  // Signing in again with the same id leads to the same player, so the new token works with the
  // old uid and the nickname is still there.
  Json sign = Login("guest", "a")["data"];
  EXPECT_EQ(sign["isNickname"], 1);
  EXPECT_EQ(Envelope(Post("users/lobby", Body(a.uid), sign["token"].get<std::string>()))["data"]["nickname"], "Émile");
}

TEST_F(SocialTest, RankingKeepsTheBestScoreAndOrdersByScoreThenUid) {
  SignedIn a = SignIn("a");
  SignedIn b = SignIn("b");
  SignedIn c = SignIn("c");
  // The tie below is decided by uid, so the expected order only holds if a has the lower one.
  ASSERT_LT(a.uid, b.uid);
  SaveNickname(b, "Bee");
  // a and b tie at 5750 behind c's 9000, which gives c, a, b by score and then uid, though they
  // post in the order a, c, b.
  Rank(a, 5750);
  Rank(c, 9000);
  Rank(b, 5750, 7);
  Json mine = Rank(a, 100)["myInfo"];  // lower than before: the best stays
  EXPECT_EQ(mine["rank"], 2);
  EXPECT_EQ(mine["score"].get<double>(), 5750);

  Json data = Rank(b, std::nullopt);  // only reads
  ASSERT_EQ(data["rankings"].size(), 3u);
  EXPECT_EQ(data["totalUserCount"], 3);
  EXPECT_EQ(data["weekNumber"], ServerClock::WeekOf(server_->ServerNow()).week);
  std::vector<int32_t> order;
  for (const Json& row : data["rankings"]) order.push_back(row["uid"].get<int32_t>());
  EXPECT_EQ(order, (std::vector<int32_t>{c.uid, a.uid, b.uid}));
  EXPECT_EQ(data["rankings"][1]["rank"], 2);
  const Json& rowB = data["rankings"][2];
  EXPECT_EQ(rowB["rank"], 3);
  EXPECT_EQ(rowB["nickName"], "Bee");
  // The row returns the data b sent with the score: level 7, and 5750 / 100 = 57.5.
  EXPECT_EQ(base::WriteJson(rowB["data"]), "{\"lv\":7,\"score\":57.5}");
  EXPECT_EQ(data["myInfo"]["uid"], b.uid);
  EXPECT_EQ(data["myInfo"]["rank"], 3);

  SignedIn d = SignIn("d");
  // A player without a score still gets a myInfo with the own uid, but with rank 0 and null data.
  Json unranked = Rank(d, std::nullopt)["myInfo"];
  EXPECT_EQ(unranked["uid"], d.uid);
  EXPECT_EQ(unranked["rank"], 0);
  EXPECT_TRUE(unranked["data"].is_null());
}

// The server decides the week: a score sent with another week lands in the current one.
TEST_F(SocialTest, RankingWeekIsTheServersWhateverTheBodySays) {
  SignedIn a = SignIn("week-a");
  const int32_t current = ServerClock::WeekOf(server_->ServerNow()).week;
  // Always differs from the current week: 7, or 8 when the current week is 7 itself.
  const int other = current == 7 ? 8 : 7;
  Json posted = Rank(a, 500.0, 1, other);
  EXPECT_EQ(posted["weekNumber"], current);
  // This read sends week 0, yet finds the score that was posted under the other week number.
  Json read = Rank(a, std::nullopt);
  EXPECT_EQ(read["weekNumber"], current);
  ASSERT_EQ(read["rankings"].size(), 1u);
  EXPECT_EQ(read["myInfo"]["rank"], 1);
}

TEST_F(SocialTest, RankingListsTheTopHundredAndTheCallerApart) {
  std::vector<SignedIn> players;
  // Scores fall from 1000 to 899, so the player at index i has rank i + 1 and the last one rank
  // 102.
  for (int i = 0; i < 102; ++i) {
    players.push_back(SignIn("p" + std::to_string(i)));
    Rank(players.back(), 1000 - i);
  }
  // The caller is beyond the hundred listed rows, so the own rank can only come from myInfo, while
  // totalUserCount still counts everyone.
  Json data = Rank(players.back(), std::nullopt);
  ASSERT_EQ(data["rankings"].size(), 100u);
  EXPECT_EQ(data["rankings"][0]["uid"], players[0].uid);
  EXPECT_EQ(data["rankings"][99]["rank"], 100);
  EXPECT_EQ(data["totalUserCount"], 102);
  EXPECT_EQ(data["myInfo"]["uid"], players.back().uid);
  EXPECT_EQ(data["myInfo"]["rank"], 102);
}

TEST_F(SocialTest, MailboxListsUnexpiredMailsAndAClaimRemovesOne) {
  SignedIn a = SignIn("a");
  SignedIn b = SignIn("b");
  // One Mail object serves all three AddMail calls; only the fields that differ are changed in
  // between, so the reward and the texts stay the same.
  Mail mail;
  mail.uid = a.uid;
  mail.rewardType = "jewel";
  mail.rewardId = 0;
  mail.rewardCount = 300;
  mail.title = "Welcome";
  mail.desc = "A gift";
  int64_t first = server_->AddMail(mail);
  // One step before the server's present, so this mail must never appear in a's list.
  mail.expireTime = server_->ServerNow() - 1;
  server_->AddMail(mail);  // already expired
  mail.uid = b.uid;
  // Zero does not mean long expired: this mail is listed for b below, and is gone only after the
  // clock moves ahead.
  mail.expireTime = 0;
  int64_t forB = server_->AddMail(mail);

  Json list = Mails(a);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]["post_id"], first);
  EXPECT_EQ(list[0]["reward_type"], "jewel");
  EXPECT_EQ(list[0]["reward_count"], 300);
  EXPECT_GT(list[0]["expire_time"].get<int64_t>(), server_->ServerNow());
  EXPECT_EQ(Envelope(Post("users/lobby", Body(a.uid), a.token))["data"]["existsPost"], 1);

  // Another player's mail gives the same code as an id that does not exist or was already claimed,
  // and the attempt must leave b's mail in place.
  EXPECT_EQ(Claim(a, forB)["code"], GameApi::kCodeNotFound);  // not a's mail
  Json claimed = Claim(a, first);
  EXPECT_EQ(claimed["code"], 200);
  EXPECT_EQ(claimed["data"]["post_id"], first);
  EXPECT_EQ(Claim(a, first)["code"], GameApi::kCodeNotFound);
  EXPECT_EQ(Claim(a, 424242)["code"], GameApi::kCodeNotFound);
  EXPECT_TRUE(Mails(a).empty());
  EXPECT_EQ(Mails(b).size(), 1u);

  // Expiry follows the server clock (which outlives the sign-in too).
  server_->SetClockSkew(8 * 86400);
  // Signing in with the same id reaches the same mailbox, so an empty list means the mail expired
  // within the eight days.
  EXPECT_TRUE(Mails(SignIn("b")).empty());
}

// The admin view of a player's mails: put in and listed through the admin interface (with the
// run's secret only), gone from it once the player claimed the mail.
TEST_F(SocialTest, AdminMailsShowWhatWaitsAndForgetWhatWasClaimed) {
  SignedIn a = SignIn("a");
  // The client adds the secret through its default headers, so the plain call is already an admin
  // call.
  auto adminMails = [&](const httplib::Headers& headers = {}) {
    return client_->Get("/admin/mails?uid=" + std::to_string(a.uid), headers);
  };
  Json mail = Json::object();
  mail["uid"] = a.uid;
  mail["reward_type"] = "jewel";
  mail["reward_count"] = 70;
  // The markup must come back from the JSON listing exactly as it was put in.
  mail["title"] = "<b>Gift</b>";
  auto put = client_->Post("/admin/mail", base::WriteJson(mail), "application/json");
  ASSERT_TRUE(put);
  ASSERT_EQ(put->status, 200) << put->body;
  const int64_t postId = base::ParseJson(put->body)->at("post_id").get<int64_t>();

  auto listed = adminMails();
  ASSERT_TRUE(listed);
  ASSERT_EQ(listed->status, 200);
  Json list = *base::ParseJson(listed->body);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]["post_id"], postId);
  EXPECT_EQ(list[0]["title"], "<b>Gift</b>");
  EXPECT_EQ(list[0]["reward_count"], 70);

  // A client of its own, without the default headers, so it lacks the secret and gets 403.
  httplib::Client bare("127.0.0.1", port_);
  EXPECT_EQ(bare.Get("/admin/mails?uid=" + std::to_string(a.uid))->status, 403);
  EXPECT_EQ(client_->Get("/admin/mails?uid=x")->status, 400);

  EXPECT_EQ(Claim(a, postId)["code"], 200);
  // Once the mail is claimed the listing is an empty array, not null or an error.
  EXPECT_EQ(*base::ParseJson(adminMails()->body), Json::array());
}

// A number that does not fit its 32-bit field is refused, never stored cut (2^32 would read 0).
TEST_F(SocialTest, AdminMailRefusesNumbersBeyondTheirFields) {
  SignedIn a = SignIn("a");
  // Each round starts from a valid mail and overwrites one field, so the 400 can only come from
  // that field.
  for (const char* field : {"reward_count", "reward_id", "uid", "tab", "sender_uid"}) {
    Json mail = Json::object();
    mail["uid"] = a.uid;
    mail["reward_type"] = "jewel";
    mail["reward_count"] = 5;
    // The shift needs the 64-bit type: shifting a 32-bit int by 32 is undefined.
    mail[field] = int64_t{1} << 32;
    auto put = client_->Post("/admin/mail", base::WriteJson(mail), "application/json");
    ASSERT_TRUE(put);
    EXPECT_EQ(put->status, 400) << field << " " << put->body;
  }
  // After all five refusals a's mailbox is still empty, so no mail was stored before its numbers
  // were checked.
  EXPECT_EQ(*base::ParseJson(client_->Get("/admin/mails?uid=" + std::to_string(a.uid))->body), Json::array());
}

}  // namespace
}  // namespace devserver
