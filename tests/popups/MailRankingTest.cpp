// The mailbox and the weekly ranking as a player opens them, against the devserver: mails put in
// through its admin interface, other players' nicknames that carry markup, and answers that come
// after the popup closed.
#include <string>

#include "GamePopupFixture.h"
#include "data/Preference.h"
#include "engine/Button.h"
#include "engine/ScrollRect.h"
#include "popups/PopupMailBox.h"
#include "popups/PopupMailBoxItem.h"
#include "popups/PopupRankingItem.h"
#include "screen/cards/RewardUI.h"
#include "screen/lobby/LobbyTop.h"
#include "server/NetworkManager.h"

namespace {

using base::Json;
using devserver::Fault;

// Rows hang below these scroll contents under numbered names such as Mail0 or Row0, counted from
// 0. The tests append that name and a child's name to reach one text or button, so renaming a node
// in the popup breaks the path.
constexpr const char* kMails = "Popup/MailBox/List/Viewport/Content";
constexpr const char* kRanks = "Popup/Ranking/List/Viewport/Content";

class MailGame : public PopupGame {
 public:
  // Posts one mail for the signed-in player through the admin interface and returns the post_id
  // the server gave it, or 0 when there was no reply. The status is checked with EXPECT because
  // gtest's ASSERT can't be used in a function that returns a value. An expire of 0 is the default
  // for mails whose time a test doesn't look at.
  int64_t PutMail(const std::string& type, int count, const std::string& title, const std::string& desc,
                  int64_t expire = 0) {
    Json mail = Json::object();
    mail["uid"] = Uid();
    mail["reward_type"] = type;
    mail["reward_count"] = count;
    mail["title"] = title;
    mail["desc"] = desc;
    mail["expire_time"] = expire;
    auto reply = Admin().Post("/admin/mail", base::WriteJson(mail), "application/json");
    EXPECT_TRUE(reply && reply->status == 200);
    return reply ? base::ParseJson(reply->body)->at("post_id").get<int64_t>() : 0;
  }
  // The post ids the server still holds for the player.
  std::vector<int64_t> ServerMails() {
    // Asks the server and not the popup, so a claim can be checked on both sides. The ids come in
    // the order of the server's list. A failed request or an unreadable body also gives an empty
    // list.
    auto reply = Admin().Get("/admin/mails?uid=" + std::to_string(Uid()));
    std::vector<int64_t> ids;
    if (!reply || reply->status != 200) return ids;
    const auto list = base::ParseJson(reply->body);
    if (!list) return ids;
    for (const Json& m : *list) ids.push_back(m["post_id"].get<int64_t>());
    return ids;
  }
  // Looks the row up anew on each call. Rows are numbered afresh when the list is redrawn, so
  // after a claim the same index can mean another mail. Gives nullptr when there is no such row.
  PopupMailBoxItem* Mail(int i) {
    engine::Node* n = Node(std::string(kMails) + "/Mail" + std::to_string(i));
    return n ? n->GetComponent<PopupMailBoxItem>() : nullptr;
  }
};

TEST(MailRankingTest, MailsAreListedAndEachIsClaimedOnce) {
  MailGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  // The label shows whole days and hours, here 2 days and 3 hours. The extra 600 seconds are
  // slack: the real clock runs on between this line and the drawing, and without them the text
  // would soon fall to "02D 02H".
  const int64_t expire = static_cast<int64_t>(NetworkManager::ServerNowSeconds()) + 2 * 86400 + 3 * 3600 + 600;
  const std::string longDesc(300, 'x');
  // The order of these calls matters: the rows are expected in the same order, the jewel mail as
  // Mail0, the coin mail as Mail1 and the letter as Mail2.
  game.PutMail("jewel", 300, "<color=red>Gift</color>", "<b>from</b> the team", expire);
  const int64_t longMail = game.PutMail("COIN", 500, "Coins", longDesc);
  const int64_t oddMail = game.PutMail("nothing", 1, "A letter", "No reward");

  ASSERT_TRUE(game.Open("Lobby/Top/MailBox", ePopupType::MailBox));
  ASSERT_EQ(game.Rows(kMails), 3);
  EXPECT_FALSE(game.IsActive("Popup/MailBox/Empty"));
  // Opening the mailbox stores the number of listed mails in this preference, from which the lobby
  // draws its badge. The fallback of -1 tells a value never written from a stored 0.
  EXPECT_EQ(Preference::LoadPreference(Pref::EXIST_POST, -1), 3);
  // The server's texts read as typed, never as markup, and long ones are cut.
  EXPECT_EQ(game.Shown(std::string(kMails) + "/Mail0/Title"), "<color=red>Gift</color>");
  EXPECT_EQ(game.Shown(std::string(kMails) + "/Mail0/Msg"), "<b>from</b> the team");
  EXPECT_EQ(game.Shown(std::string(kMails) + "/Mail0/Time"), "02D 03H");
  // The description has 300 characters; the row keeps the first 120 and adds three dots.
  EXPECT_EQ(game.Shown(std::string(kMails) + "/Mail1/Msg"), std::string(120, 'x') + "...");
  // "jewel" in any letter case is a jewel; an unknown type shows no reward.
  ASSERT_NE(game.Mail(0)->rewardUI->Data(), nullptr);
  EXPECT_EQ(game.Mail(0)->rewardUI->Data()->type, eRewardType::JEWEL);
  EXPECT_EQ(game.Mail(1)->rewardUI->Data()->type, eRewardType::COIN);
  EXPECT_EQ(game.Mail(2)->rewardUI->Data(), nullptr);
  game.Screenshot("mailbox");

  // A claim: the buttons wait for the answer, a second press sends nothing.
  const int64_t jewels = DataManager::Jewel();
  // Taken before the press, so the upload that follows the claim shows as a higher count further
  // down.
  const size_t saves = game.Saves();
  ASSERT_TRUE(game.Click(std::string(kMails) + "/Mail0/Get"));
  EXPECT_FALSE(game.Mail(1)->getButton->interactable);
  // The handler is called directly, past the button. The single request expected below therefore
  // doesn't rest on the button being disabled: the item itself has to ignore a second press while
  // an answer is pending.
  game.Mail(0)->OnClickGet();
  ASSERT_TRUE(game.Settle());
  game.StepFrames(2);
  EXPECT_EQ(game.RequestsTo("postbox/reward").size(), 1u);
  EXPECT_EQ(DataManager::Jewel(), jewels + 300);
  // The jewel mail is gone from the server and the two others keep their order, which shows that
  // the claim took the mail of the pressed row.
  EXPECT_EQ(game.ServerMails(), (std::vector<int64_t>{longMail, oddMail}));
  ASSERT_EQ(game.Rows(kMails), 2);
  // After the redraw Mail0 is the coin mail. Its button was disabled during the claim and must
  // work again, or the player could claim nothing more without reopening the popup.
  EXPECT_TRUE(game.Mail(0)->getButton->interactable);
  EXPECT_EQ(Preference::LoadPreference(Pref::EXIST_POST, -1), 2);
  EXPECT_TRUE(game.IsShown(ePopupType::Reward));
  ASSERT_TRUE(game.Settle());
  EXPECT_GT(game.Saves(), saves);
  EXPECT_NE(game.LastSave().find("\"jewel\":" + std::to_string(jewels + 300)), std::string::npos);

  // A mail without a known reward goes the same way and credits nothing.
  game.StepSeconds(1.0);
  ASSERT_TRUE(game.Click("Popup/Reward/Confirm"));
  game.StepSeconds(0.3);
  const int64_t before = DataManager::Jewel();
  // Two mails are left, the coin mail as Mail0 and the letter as Mail1. This press takes the
  // second row, so longMail has to be the one that remains.
  ASSERT_TRUE(game.Click(std::string(kMails) + "/Mail1/Get"));
  ASSERT_TRUE(game.Settle());
  game.StepFrames(2);
  EXPECT_EQ(game.ServerMails(), (std::vector<int64_t>{longMail}));
  EXPECT_EQ(DataManager::Jewel(), before);

  // A refused claim closes the popup, credits nothing, and the mail stays on the server.
  const int64_t coins = DataManager::Coin();
  // The fault is set before the press, as it applies to the request that the press sends. The mail
  // in question is the one with 500 coins, hence the comparison of coins and not of jewels.
  game.Server().InjectFault("postbox/reward", Fault::Status(500));
  ASSERT_TRUE(game.Click(std::string(kMails) + "/Mail0/Get"));
  ASSERT_TRUE(game.Settle());
  game.StepSeconds(0.5);
  EXPECT_FALSE(game.IsShown(ePopupType::MailBox));
  EXPECT_EQ(DataManager::Coin(), coins);
  EXPECT_EQ(game.ServerMails(), (std::vector<int64_t>{longMail}));
}

TEST(MailRankingTest, AnEmptyMailboxSaysSoAndLateAnswersAreDropped) {
  MailGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  // A stale count: the server holds no mail for this player, yet the preference says 4. Refresh
  // makes the lobby read it and light the badge. Opening the mailbox must then correct the count
  // to 0 and put the badge out.
  Preference::SavePreference(Pref::EXIST_POST, 4);
  LobbyUI::Top()->Refresh();
  ASSERT_TRUE(game.IsActive("Lobby/Top/MailBox/Noti"));
  ASSERT_TRUE(game.Open("Lobby/Top/MailBox", ePopupType::MailBox));
  EXPECT_EQ(game.Rows(kMails), 0);
  EXPECT_TRUE(game.IsActive("Popup/MailBox/Empty"));
  EXPECT_EQ(Preference::LoadPreference(Pref::EXIST_POST, -1), 0);
  EXPECT_FALSE(game.IsActive("Lobby/Top/MailBox/Noti"));
  game.Screenshot("mailbox_empty");
  ASSERT_TRUE(game.Close(ePopupType::MailBox));

  // The list of an opening closed before it came is not drawn; the next opening draws once.
  game.PutMail("jewel", 10, "One", "");
  Fault slow;
  // The delay holds back the answer of the first opening long enough for the popup to be closed
  // and opened again. The fault is spent on that one request, and the second opening gets its
  // answer without delay.
  slow.delayMs = 300;
  game.Server().InjectFault("postbox/list", slow);
  ASSERT_TRUE(game.Click("Lobby/Top/MailBox"));
  // A single frame lets the press take effect while the answer is still on its way. Stepping
  // longer here could let the list arrive before the close, and the case would no longer be
  // tested.
  game.StepFrames(1);
  ASSERT_TRUE(game.Close(ePopupType::MailBox));
  ASSERT_TRUE(game.Open("Lobby/Top/MailBox", ePopupType::MailBox));
  // The count is taken only after everything has settled. Were it taken earlier, a row drawn by
  // the late answer would go unnoticed. One mail lies on the server, so one row is right and two
  // would mean that both answers were drawn.
  ASSERT_TRUE(game.Settle());
  game.StepFrames(2);
  EXPECT_TRUE(game.IsShown(ePopupType::MailBox));
  EXPECT_EQ(game.Rows(kMails), 1);

  // A failed list closes the popup; its late failure never closes a later opening.
  game.Server().InjectFault("postbox/list", Fault::Status(500));
  ASSERT_TRUE(game.Click("Popup/MailBox/Close"));
  game.StepSeconds(0.3);
  ASSERT_TRUE(game.Click("Lobby/Top/MailBox"));
  ASSERT_TRUE(game.Settle());
  game.StepSeconds(0.3);
  EXPECT_FALSE(game.IsShown(ePopupType::MailBox));
  Fault slowFailure = Fault::Status(500);
  // Joins both faults: the request fails, but only after the delay, when the second opening is
  // already on screen. A failure handler that closes whatever mailbox it finds would take that one
  // down.
  slowFailure.delayMs = 300;
  game.Server().InjectFault("postbox/list", slowFailure);
  ASSERT_TRUE(game.Click("Lobby/Top/MailBox"));
  game.StepFrames(1);
  ASSERT_TRUE(game.Close(ePopupType::MailBox));
  ASSERT_TRUE(game.Open("Lobby/Top/MailBox", ePopupType::MailBox));
  ASSERT_TRUE(game.Settle());
  game.StepFrames(2);
  EXPECT_TRUE(game.IsShown(ePopupType::MailBox));
  EXPECT_EQ(game.Rows(kMails), 1);

  // A claim the server granted after the popup closed is still paid.
  const int64_t jewels = DataManager::Jewel();
  // This fault has a delay and no error status, so the server does grant the claim. The mail then
  // no longer exists there, and if the answer were dropped with the popup the player would lose
  // its 10 jewels.
  game.Server().InjectFault("postbox/reward", slow);
  ASSERT_TRUE(game.Click(std::string(kMails) + "/Mail0/Get"));
  ASSERT_TRUE(game.Close(ePopupType::MailBox));
  ASSERT_TRUE(game.Settle());
  game.StepFrames(2);
  EXPECT_FALSE(game.IsShown(ePopupType::MailBox));
  EXPECT_EQ(DataManager::Jewel(), jewels + 10);
  EXPECT_TRUE(game.ServerMails().empty());
}

// Other players, as the server knows them: signed in and ranked through the game's own API.
struct Rival {
  std::string nickname;
  // In the ranking's own scale, where 100 points are one stage: 4000 reads as stage 40.
  float score;
};

// Signs a guest in, then uses the uid and token from that answer to save the nickname and post the
// weekly score. The index makes the auth_id unique, so two rivals are two accounts. A failed
// ASSERT leaves just this function, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
void AddRival(PopupGame& game, const Rival& rival, int index) {
  const std::string origin = game.ServerUrl().substr(0, game.ServerUrl().find('/', 8));
  const std::string base = game.ServerUrl().substr(origin.size());
  httplib::Client client(origin);
  // Adds the fields common to the three requests. The fields are taken by value, so the caller's
  // object stays as it was. The login passes uid 0 because the account has no uid yet.
  auto body = [](int32_t uid, Json fields) {
    fields["uid"] = uid;
    fields["v"] = 1203;
    fields["p"] = "android";
    fields["d"] = "rival-device";
    return base::WriteJson(fields);
  };
  Json login = Json::object();
  login["auth_id"] = "rival-" + std::to_string(index);
  login["auth_platform"] = "guest";
  auto reply = client.Post(base + "auth/login", body(0, login), "application/json");
  ASSERT_TRUE(reply && reply->status == 200);
  Json data = base::ParseJson(reply->body)->at("data");
  const int32_t uid = data["uid"].get<int32_t>();
  httplib::Headers auth{{"Authorization", "Bearer " + data["token"].get<std::string>()}};
  Json nick = Json::object();
  nick["nickname"] = rival.nickname;
  ASSERT_EQ(client.Post(base + "users/nickname/save", auth, body(uid, nick), "application/json")->status, 200);
  Json rank = Json::object();
  rank["key"] = "SCORE_RANKING";
  rank["score"] = rival.score;
  rank["update"] = 1;
  rank["data"] = Json::object();
  ASSERT_EQ(client.Post(base + "rankings/weekly", auth, body(uid, rank), "application/json")->status, 200);
}

TEST(MailRankingTest, TheRankingShowsTheServersRowsOnceWithPlainNicknames) {
  PopupGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame("RankKnight"));
  ASSERT_NO_FATAL_FAILURE(AddRival(game, {"<color=red>Red</color>", 4000}, 1));
  ASSERT_NO_FATAL_FAILURE(AddRival(game, {"<size=200>Big", 2000}, 2));
  DataManager::User()->bestScore = 12.34f;
  DataManager::User()->level = 7;

  // The rivals posted their scores to the same endpoint, so their requests are counted first.
  // Opening the popup must add exactly one.
  const size_t rivalRequests = game.RequestsTo("rankings/weekly").size();
  ASSERT_TRUE(game.Open("Hud/Ranking", ePopupType::Ranking));
  // The own row appears once the answer has been drawn, so it serves as the sign that the list can
  // be read.
  ASSERT_TRUE(game.StepUntil([&] { return game.IsActive("Popup/Ranking/MineSlot/Mine"); }, 2));
  auto sent = game.RequestsTo("rankings/weekly");
  ASSERT_EQ(sent.size(), rivalRequests + 1);
  Json request = *base::ParseJson(sent.back().body);
  // The best score of 12.34 goes out multiplied by 100. The tolerance is there because 12.34f has
  // no exact binary form.
  EXPECT_NEAR(request["score"].get<double>(), 1234.0, 0.01);
  EXPECT_EQ(request["data"]["lv"], 7);
  // Ordered by score: 4000, 2000 and the player's 1234. Row names count from 0 and ranks from 1,
  // so the player is Row2 with rank 3.
  ASSERT_EQ(game.Rows(kRanks), 3);
  EXPECT_EQ(game.Shown(std::string(kRanks) + "/Row0/Name"), "<color=red>Red</color>");
  EXPECT_EQ(game.Shown(std::string(kRanks) + "/Row1/Name"), "<size=200>Big");
  EXPECT_EQ(game.Shown(std::string(kRanks) + "/Row2/Name"), "RankKnight");
  EXPECT_EQ(game.Shown(std::string(kRanks) + "/Row0/Rank"), "1");
  EXPECT_EQ(game.Shown(std::string(kRanks) + "/Row0/Stage"), "40");
  EXPECT_EQ(game.Shown(std::string(kRanks) + "/Row2/Stage"), "12");
  EXPECT_EQ(game.Shown(std::string(kRanks) + "/Row2/Score"), "12.34");
  EXPECT_FALSE(game.IsActive(std::string(kRanks) + "/Row0/Me"));
  EXPECT_TRUE(game.IsActive(std::string(kRanks) + "/Row2/Me"));
  EXPECT_TRUE(game.IsActive("Popup/Ranking/MineSlot/Mine/Me"));
  EXPECT_EQ(game.Shown("Popup/Ranking/MineSlot/Mine/Rank"), "3");
  EXPECT_EQ(DataManager::User()->rank, 3);
  game.Screenshot("ranking");

  // Closing drops the rows; an answer that comes after the close draws nothing.
  Fault slow;
  slow.delayMs = 300;
  // Set before the close, as the close sends no ranking request; the delay meets the request of
  // the next opening.
  game.Server().InjectFault("rankings/weekly", slow);
  ASSERT_TRUE(game.Close(ePopupType::Ranking));
  EXPECT_EQ(game.Rows(kRanks), 0);
  ASSERT_TRUE(game.Click("Hud/Ranking"));
  game.StepSeconds(0.3);
  ASSERT_TRUE(game.Close(ePopupType::Ranking));
  ASSERT_TRUE(game.Settle());
  game.StepFrames(2);
  EXPECT_EQ(game.Rows(kRanks), 0);
  // Reopened: the rows once, not once per answer.
  ASSERT_TRUE(game.Open("Hud/Ranking", ePopupType::Ranking));
  game.StepFrames(2);
  EXPECT_EQ(game.Rows(kRanks), 3);

  // A failed request leaves the list empty and the own row hidden.
  ASSERT_TRUE(game.Close(ePopupType::Ranking));
  game.Server().InjectFault("rankings/weekly", Fault::Status(500));
  ASSERT_TRUE(game.Open("Hud/Ranking", ePopupType::Ranking));
  game.StepFrames(2);
  EXPECT_EQ(game.Rows(kRanks), 0);
  // The opening before this one showed the own row. It has to be hidden again, or the old rank
  // would stand beside an empty list.
  EXPECT_FALSE(game.IsActive("Popup/Ranking/MineSlot/Mine"));
}

// A long ranking keeps rows only for the entries in view: 1,000 entries make a handful of rows,
// and scrolling to the end shows the last entries in the same rows.
TEST(MailRankingTest, ALongRankingMakesRowsOnlyForTheEntriesInView) {
  PopupGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame("RankKnight"));
  const int32_t uid = DataManager::User()->uid;
  std::string rows;
  for (int i = 1; i <= 1000; ++i) {
    // Entry i gets rank i, name "P" plus i and a score of 200000 - i. Entry 500 carries the
    // player's uid and so scores 199500, the same as in myInfo below; the others get 900000 + i.
    rows += (i > 1 ? "," : "") + std::string("{\"uid\":") + std::to_string(i == 500 ? uid : 900000 + i) +
            ",\"rank\":" + std::to_string(i) + ",\"nickName\":\"P" + std::to_string(i) + "\",\"score\":" +
            std::to_string(200000 - i) + "}";
  }
  // The whole answer is replaced by a prepared body, which spares the test from signing in a
  // thousand accounts. The outer fields must keep the shape the game parses.
  game.Server().InjectFault(
      "rankings/weekly",
      Fault::RawBody("{\"code\":200,\"msg\":\"\",\"data\":{\"myInfo\":{\"uid\":" + std::to_string(uid) +
                     ",\"rank\":500,\"nickName\":\"RankKnight\",\"score\":199500},\"weekNumber\":1," +
                     "\"totalUserCount\":1000,\"rankings\":[" + rows + "]}}"));
  ASSERT_TRUE(game.Open("Hud/Ranking", ePopupType::Ranking));
  ASSERT_TRUE(game.StepUntil([&] { return game.IsActive("Popup/Ranking/MineSlot/Mine"); }, 2));
  const int shown = game.Rows(kRanks);
  EXPECT_GT(shown, 5);
  // Counts the nodes under the content, not the entries. The bound of 12 stays the same after
  // scrolling, so rows that pile up instead of being reused would be caught.
  EXPECT_LE(game.Node(kRanks)->ChildCount(), 12u);
  EXPECT_EQ(game.Shown(std::string(kRanks) + "/Row0/Name"), "P1");
  EXPECT_EQ(game.Shown("Popup/Ranking/MineSlot/Mine/Rank"), "500");

  auto* scroll = game.Node("Popup/Ranking/List")->GetComponent<engine::ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  // Position 0 is the bottom of the list and 1 the top.
  scroll->SetVerticalNormalizedPosition(0.0f);
  game.StepFrames(2);
  EXPECT_EQ(game.Shown(std::string(kRanks) + "/Row999/Name"), "P1000");
  EXPECT_EQ(game.Shown(std::string(kRanks) + "/Row999/Rank"), "1000");
  // A row is named after the entry it shows. Once the list stands at its end no row shows entry 0,
  // so the path leads nowhere.
  EXPECT_EQ(game.Node(std::string(kRanks) + "/Row0"), nullptr);
  EXPECT_LE(game.Node(kRanks)->ChildCount(), 12u);
  scroll->SetVerticalNormalizedPosition(0.5f);
  game.StepFrames(2);
  bool meShown = false;
  for (int i = 490; i < 510; ++i) {
    const std::string row = std::string(kRanks) + "/Row" + std::to_string(i);
    // Rows out of view have no node, so that is checked first. Rank 500 is Row499. A mark on a
    // later row of this range turns the result back to false, so a mark on the wrong entry doesn't
    // pass.
    if (game.Node(row) && game.IsActive(row + "/Me")) meShown = i == 499;
  }
  EXPECT_TRUE(meShown) << "the player's own entry (rank 500) is marked where it scrolls into view";
  ASSERT_TRUE(game.Close(ePopupType::Ranking));
  EXPECT_EQ(game.Rows(kRanks), 0);
}

// How one entry reads, by its score and rank.
TEST(MailRankingTest, ARankingRowReadsItsScoreAndRank) {
  PopupGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  ASSERT_TRUE(game.Open("Hud/Ranking", ePopupType::Ranking));
  PopupRankingItem* row = game.Node("Popup/Ranking/MineSlot/Mine")->GetComponent<PopupRankingItem>();
  // The stage is the whole hundreds of the score, and the score text is a hundredth of it without
  // needless zeros: 1234 gives "12" and "12.34", 1200 gives "12", 50 gives "0" and ".5". The rows
  // with zero or negative values read "-" and blanks. The huge score ends at a stage of
  // 9000000000000000.
  const struct {
    int32_t rank;
    float score;
    const char* rankText;
    const char* stage;
    const char* scoreText;
  } cases[] = {
      {5, 1234, "5", "12", "12.34"}, {1, 1200, "1", "12", "12"}, {2, 50, "2", "0", ".5"},
      {0, 0, "-", "", ""},           {-3, -10, "-", "", ""},     {9, 3.0e38f, "9", "9000000000000000", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.score);
    UserRankingInfo info;
    info.uid = 1;
    info.rank = c.rank;
    info.score = c.score;
    info.nickName = std::string(40, 'n');
    row->SetData(info);
    EXPECT_EQ(row->textRanking->text, c.rankText);
    EXPECT_EQ(row->textStage->text, c.stage);
    // An empty expected text has two meanings. With a score of 0 or less the row really must show
    // nothing; with a positive score, as in the 3.0e38 case, the text is left unchecked.
    if (*c.scoreText || c.score <= 0) {
      EXPECT_EQ(row->textScore->text, c.scoreText);
    }
    EXPECT_EQ(row->textName->text, std::string(PopupRankingItem::MAX_NICKNAME, 'n') + "...");
    EXPECT_FALSE(row->goMe->activeSelf());
  }
}

}  // namespace
