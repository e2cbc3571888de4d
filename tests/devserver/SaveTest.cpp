// Saving by category and the lobby that returns it.
#include "tests/devserver/DevServerFixture.h"

namespace devserver {
namespace {

using base::Json;

TEST_F(DevServerTest, LobbyReturnsTheSavedBytesOfEveryCategory) {
  SignedIn a = SignIn("saver");
  Json empty = Envelope(Post("users/lobby", Body(a.uid), a.token));
  // A player who never saved gets null for UserData as a whole, not an object of null categories.
  // The week is worked out from the server's clock, so the test holds in any week.
  EXPECT_EQ(base::WriteJson(empty["data"]), "{\"UserData\":null,\"nickname\":null,\"weekNumber\":" +
                                                std::to_string(ServerClock::WeekOf(server_->ServerNow()).week) +
                                                ",\"existsPost\":0}");

  // These numbers break if they pass through a double: coin has 28 digits, and jewel and ore are
  // the ends of the 64-bit range. The escaped quotes and the letters beyond ASCII are also outside
  // what SplitSaveBody takes, so here the full parse has to keep the number text.
  const std::string user =
      "{\"uid\":" + std::to_string(a.uid) +
      ",\"nickName\":\"Ünï \\\"q\\\"\",\"coin\":123456789.1234567890123456789,\"jewel\":9223372036854775807,"
      "\"ore\":-9223372036854775808,\"bestScore\":57.5,\"tiny\":1E-7,\"deck\":[10001],\"guideMission\":null}";
  const std::string equipment = "[{\"id\":1,\"level\":-1,\"count\":0.1},{\"id\":2,\"level\":3,\"count\":2}]";
  // A null is a valid thing to save, and in the lobby it looks the same as a category that was
  // never saved.
  Json reply = Envelope(Post("users/data/save",
                             SaveBody(a.uid, {{"user", user}, {"equipment", equipment}, {"passEvent", "null"}}),
                             a.token));
  EXPECT_EQ(reply["code"], 200);
  EXPECT_EQ(server_->StoredCategory(a.uid, "user"), user);
  EXPECT_EQ(server_->StoredCategory(a.uid, "equipment"), equipment);

  auto lobby = Post("users/lobby", Body(a.uid), a.token);
  ASSERT_TRUE(lobby);
  // The lobby lists all fifteen categories in this fixed order, with null for those without data.
  const std::string expected = "{\"user\":" + user +
                               ",\"time\":null,\"hero\":null,\"equipment\":" + equipment +
                               ",\"quest\":null,\"achievement\":null,\"training\":null,\"mission\":null,\"rune\":null,"
                               "\"book\":null,\"setBonus\":null,\"purchases\":null,\"honor\":null,"
                               "\"mileageShop\":null,\"passEvent\":null}";
  // Compared as raw text, since parsing the reply and writing it again could hide a changed byte.
  EXPECT_NE(lobby->body.find("\"data\":{\"UserData\":" + expected + ",\"nickname\":"), std::string::npos)
      << lobby->body;

  // The same save, compact (read without a tree of its records) and spaced (parsed whole), stores
  // the same bytes.
  const std::string plainUser = "{\"coin\":1.50,\"deck\":[10001,-3],\"name\":\"a/b\",\"on\":true,\"x\":null}";
  // The leading space is enough to make SplitSaveBody refuse the body. Both ways must keep the
  // trailing zero of 1.50.
  for (const std::string& pad : {std::string(), std::string(" ")}) {
    EXPECT_EQ(Envelope(Post("users/data/save", pad + SaveBody(a.uid, {{"user", plainUser}}), a.token))["code"], 200);
    EXPECT_EQ(server_->StoredCategory(a.uid, "user"), plainUser) << "padded: " << pad.size();
  }

  // Last write wins, category by category.
  const std::string user2 = "{\"coin\":0.30000000000000000001}";
  Envelope(Post("users/data/save", SaveBody(a.uid, {{"user", user2}}), a.token));
  EXPECT_EQ(server_->StoredCategory(a.uid, "user"), user2);
  EXPECT_EQ(server_->StoredCategory(a.uid, "equipment"), equipment);
}

TEST_F(DevServerTest, ASaveWithOneBadItemIsRefusedAndStoresNothing) {
  SignedIn a = SignIn("careful");
  // A real second player, so that the item in b's name is refused for its owner and not for an
  // unknown uid.
  SignedIn b = SignIn("other");
  const std::string before = "{\"level\":1}";
  // Gives the store a known state: level 1 must still be there after each refusal, while the good
  // item would make it 9.
  Envelope(Post("users/data/save", SaveBody(a.uid, {{"user", before}}), a.token));

  // This valid item stands before the bad one in most cases, so a server that stored items while
  // still checking the list would be caught.
  const std::string good = "{\"uid\":" + std::to_string(a.uid) + ",\"category\":\"user\",\"data\":{\"level\":9}}";
  std::string head = base::WriteJson(Body(a.uid));
  head.pop_back();
  auto body = [&](const std::string& second) { return head + ",\"data_list\":[" + good + "," + second + "]}"; };
  struct Case {
    const char* what;
    std::string body;
    int status;
  };
  // Malformed input gets 400, an item of another player 403. In the last case the data holds a
  // space and -0, which only the full parse takes, and the answer must still be about the owner.
  const Case cases[] = {
      {"unknown category", body("{\"uid\":" + std::to_string(a.uid) + ",\"category\":\"users\",\"data\":{}}"), 400},
      {"category in another case", body("{\"uid\":" + std::to_string(a.uid) + ",\"category\":\"User\",\"data\":{}}"), 400},
      {"another player's item", body("{\"uid\":" + std::to_string(b.uid) + ",\"category\":\"hero\",\"data\":{}}"), 403},
      {"list category as object", body("{\"uid\":" + std::to_string(a.uid) + ",\"category\":\"rune\",\"data\":{}}"), 400},
      {"object category as list", body("{\"uid\":" + std::to_string(a.uid) + ",\"category\":\"time\",\"data\":[]}"), 400},
      {"no data", body("{\"uid\":" + std::to_string(a.uid) + ",\"category\":\"time\"}"), 400},
      {"data_list not a list", head + ",\"data_list\":{}}", 400},
      {"no data_list", head + "}", 400},
      {"an item not an object", body("[]"), 400},
      {"a bad item's data not plain", body("{\"uid\":" + std::to_string(b.uid) + ",\"category\":\"hero\",\"data\":{\"a\": -0}}"), 403},
  };
  for (const Case& c : cases) {
    auto result = Post("users/data/save", c.body, a.token);
    ASSERT_TRUE(result) << c.what;
    EXPECT_EQ(result->status, c.status) << c.what << ": " << result->body;
    // A compact body is read without a tree of its records; with a space it is parsed whole. The
    // answer is the same.
    auto spaced = Post("users/data/save", " " + c.body, a.token);
    ASSERT_TRUE(spaced) << c.what;
    EXPECT_EQ(spaced->status, result->status) << c.what;
    EXPECT_EQ(spaced->body, result->body) << c.what;
    // Checked after both the compact and the spaced request, so neither way may have stored the
    // good item.
    EXPECT_EQ(server_->StoredCategory(a.uid, "user"), before) << c.what;
    // A hero item sent by a in b's name must end up under neither player.
    EXPECT_FALSE(server_->StoredCategory(a.uid, "hero")) << c.what;
    EXPECT_FALSE(server_->StoredCategory(b.uid, "hero")) << c.what;
  }
}

}  // namespace
}  // namespace devserver
