// The lobby chat through the real chat service: the devserver's broker (mosquitto) and history
// keeper, the game's chat manager, and another player speaking as a raw MQTT peer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/Format.h"
#include "base/Json.h"
#include "data/StringConst.h"
#include "engine/InputField.h"
#include "engine/RichText.h"
#include "screen/chat/LobbyChatContent.h"
#include "screen/chat/LobbyChatContentItem.h"
#include "server/ChatManager.h"
#include "server/NetworkManager.h"
#include "tests/e2e/HudGame.h"
#include "tests/support/ChatBrokerFixture.h"

namespace {

constexpr const char* kPanel = "Lobby/ChatPanel/Content";

std::filesystem::path ChatDir() {
  static int counter = 0;
  return std::filesystem::path(TAVRIN_BUILD_DIR) / "test-tmp" /
         ("lobby-chat-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
}

GameHarness::Options WithChat(const std::filesystem::path& dir) {
  GameHarness::Options options;
  options.server.chatDir = dir.string();
  return options;
}

std::string Body(const std::string& nick, int32_t uid, int32_t rank, const std::string& text) {
  base::Json j = base::Json::object();
  j["nick"] = nick;
  j["uid"] = uid;
  j["rank"] = rank;
  j["msg"] = text;
  j["time"] = 1700000000;
  j["chatType"] = 0;
  j["cmdData"] = nullptr;
  return base::WriteJson(j);
}

class ChatGame : public HudGame {
 public:
  explicit ChatGame(const std::filesystem::path& dir) : HudGame(WithChat(dir)), dir_(dir) {
    platform::DeploymentSettings::Set("chat_host", "127.0.0.1");
    platform::DeploymentSettings::Set("chat_port", std::to_string(Server().Chat()->Port()));
  }
  ~ChatGame() { platform::DeploymentSettings::Reset(); }

  // Zero-length frames (the battle stands still) and the peer's loop, until `done`.
  bool Pump(const std::function<bool()>& done, platform::MqttClient* peer = nullptr) {
    return ChatBrokerFixture::PumpUntil(done, [&] {
      GetApp().Host().Step(0.0);
      if (peer) peer->Loop();
    });
  }
  static LobbyChatContent* Chat() { return LobbyUI::Instance()->chatContent.Get(); }
  // The text of the newest line on show.
  static std::string LastLine() {
    const auto& items = Chat()->listItem;
    return items.empty() || !items.back() ? std::string() : items.back()->textMsg->text;
  }
  void Publish(platform::MqttClient& peer, const ChatBrokerFixture::Credentials& who, const std::string& body) {
    ChatBrokerFixture::Submit(peer, who, StringConst::CHAT_PUBLIC_CHANNEL, body);
  }
  // Puts `who` in this week's ranking with `score`.
  void PostScore(const ChatBrokerFixture::Credentials& who, double score) {
    EXPECT_TRUE(ChatBrokerFixture::PostScoreAt(Server().Port(), who, score));
  }

 private:
  std::filesystem::path dir_;
};

TEST(LobbyChatTest, SendEchoLimitEscapedForeignTextAndNoSpoofedHighlight) {
  const std::filesystem::path dir = ChatDir();
  {
    ChatGame game(dir);
    ASSERT_NO_FATAL_FAILURE(game.EnterGame());
    game.PassTutorial();
    ChatManager* chat = ChatManager::Instance();
    ASSERT_NE(chat, nullptr);
    ASSERT_TRUE(game.Pump([&] { return chat->IsConnected() && chat->IsStayingChannel(StringConst::CHAT_PUBLIC_CHANNEL); }));

    // Opening slides the panel up and posts the best score to the weekly ranking.
    const size_t rankings = game.RequestsTo("rankings/weekly").size();
    ASSERT_TRUE(game.Click("Lobby/ChatBand/Chat"));
    game.StepSeconds(0.5);
    ASSERT_TRUE(game.Settle());
    EXPECT_TRUE(game.IsActive(kPanel));
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(game.Node(kPanel))->anchoredPosition.y, LobbyChatContent::SHOW_POS_Y);
    EXPECT_EQ(game.RequestsTo("rankings/weekly").size(), rankings + 1);
    LobbyUI::Instance()->OnClickShowChat();  // open already (the panel covers the strip): no second post
    game.StepSeconds(0.5);
    ASSERT_TRUE(game.Settle());
    EXPECT_EQ(game.RequestsTo("rankings/weekly").size(), rankings + 1);

    // 30 characters go out and come back through the broker, with the own name in green.
    const std::string thirty = "abcdefghijklmnopqrstuvwxyz0123";
    ASSERT_TRUE(game.Click(std::string(kPanel) + "/Input"));
    ASSERT_TRUE(game.Type(thirty));
    ASSERT_TRUE(game.Click(std::string(kPanel) + "/Send"));
    EXPECT_EQ(game.Chat()->inputMsg->text(), "");
    ASSERT_TRUE(game.Pump([&] { return ChatGame::LastLine().find(thirty) != std::string::npos; }))
        << ChatGame::LastLine();
    EXPECT_NE(ChatGame::LastLine().find("<color=green>[HudKnight]</color>"), std::string::npos) << ChatGame::LastLine();
    EXPECT_EQ(game.TextAt("Lobby/ChatBand/Chat/Message"), LobbyChatContentItem::LineText(game.Chat()->listChatData.back(), false));

    // 31 are refused with the toast; the text stays in the field.
    ASSERT_TRUE(game.Click(std::string(kPanel) + "/Input"));
    ASSERT_TRUE(game.Type(thirty + "4"));
    const size_t lines = game.Chat()->listChatData.size();
    ASSERT_TRUE(game.Click(std::string(kPanel) + "/Send"));
    EXPECT_EQ(game.Chat()->inputMsg->text(), thirty + "4");
    ASSERT_TRUE(game.StepUntil([&] { return !game.Toast().empty(); }, 1.0));
    EXPECT_EQ(game.Toast(), TitleGame::Text(LanguageID::MSG_CHAT_MAX_LENGTH));
    game.StepFrames(10);
    EXPECT_EQ(game.Chat()->listChatData.size(), lines);

    // Another player: markup in the name and the text shows as typed, on one line, cut.
    // (Its name and rank are the server's records: what its body claims counts for nothing.)
    ChatBrokerFixture::Credentials rival =
        ChatBrokerFixture::SignInAt(game.Server().Port(), "rival", "<color=red>Rival</color>");
    ASSERT_NE(rival.uid, 0);
    game.PostScore(rival, 1e12);
    std::unique_ptr<platform::MqttClient> peer;
    ASSERT_TRUE(game.Pump([&] { return (peer = ChatBrokerFixture::PeerAt(game.Server().Chat()->Port(), rival)) != nullptr; }));
    const std::string markup = "<i>x</i>\nline two, and more words up to the END";
    game.Publish(*peer, rival, Body("Someone Else", rival.uid, 70, markup));
    ASSERT_TRUE(game.Pump([&] { return game.Chat()->listChatData.size() == lines + 1; }, peer.get()));
    const std::string foreign = ChatGame::LastLine();
    const std::string shown = engine::RichText::StripTags(foreign);
    EXPECT_EQ(shown.find('\n'), std::string::npos) << shown;
    EXPECT_NE(shown.find("[<color=red>Rival</color>] : <i>x</i> line two, and more wo"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("END"), std::string::npos) << "not cut: " << shown;
    EXPECT_EQ(foreign.rfind("<color=red>", 0), 0u) << "rank 1: " << foreign;
    for (const engine::TextRun& run : engine::RichText::Parse(foreign, engine::Color::White(), 20)) {
      if (run.text.find("Rival") != std::string::npos || run.text.find("line two") != std::string::npos) {
        EXPECT_EQ(run.color, engine::Color::White()) << run.text;
        EXPECT_EQ(run.size, 20.0f) << run.text;
      }
    }

    // A body that claims the player's own id and name is still the rival's: no green name, the
    // rival's own name.
    const int32_t own = DataManager::User()->uid;
    game.Publish(*peer, rival, Body("HudKnight", own, 1, "it is me"));
    ASSERT_TRUE(game.Pump([&] { return game.Chat()->listChatData.size() == lines + 2; }, peer.get()));
    const std::string spoofed = ChatGame::LastLine();
    EXPECT_EQ(spoofed.find("green"), std::string::npos) << spoofed;
    EXPECT_EQ(spoofed.find("HudKnight"), std::string::npos) << spoofed;
    EXPECT_NE(engine::RichText::StripTags(spoofed).find("[<color=red>Rival</color>] : it is me"), std::string::npos)
        << spoofed;
    // A line the relay did not stamp shows neither the name nor the rank its body claims.
    ChatData unstamped = game.Chat()->listChatData.back();
    unstamped.stamped = false;
    unstamped.message.nick = "Admin";
    unstamped.message.rank = 1;
    const std::string plain = LobbyChatContentItem::LineText(unstamped, true);
    EXPECT_EQ(plain.find("Admin"), std::string::npos) << plain;
    EXPECT_EQ(plain.find("<color=red>"), std::string::npos) << plain;
    EXPECT_NE(plain.find("[" + std::to_string(rival.uid) + "]"), std::string::npos) << plain;
    game.StepSeconds(0.5);
    ASSERT_TRUE(game.Screenshot("chat"));

    // Closing slides it away.
    ASSERT_TRUE(game.Click(std::string(kPanel) + "/Close"));
    game.StepSeconds(0.5);
    EXPECT_FALSE(game.IsActive(kPanel));
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

// The rank prefix and its colours.
TEST(LobbyChatTest, RankPrefixColours) {
  HudGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  const std::string word = TitleGame::Text(LanguageID::COMMON_RANK);
  struct Case {
    int32_t rank;
    const char* colour;  // "" for none
  };
  for (const Case& c : {Case{0, ""}, {-3, ""}, {1, "red"}, {10, "red"}, {11, "orange"}, {50, "orange"},
                        {51, "yellow"}, {100, "yellow"}, {101, ""}}) {
    SCOPED_TRACE(c.rank);
    const std::string plain = "[" + base::Format(word, c.rank > 0 ? std::to_string(c.rank) : "-") + "]";
    const std::string expected = *c.colour ? "<color=" + std::string(c.colour) + ">" + plain + "</color>" : plain;
    EXPECT_EQ(LobbyChatContentItem::GetRank(c.rank), expected);
  }
  EXPECT_EQ(LobbyChatContentItem::Utf16Length("a\xF0\x9F\x98\x80"), 3u);  // an emoji is two units
  EXPECT_EQ(LobbyChatContentItem::PlainOneLine("ab\xF0\x9F\x98\x80", 3), "ab");
}

}  // namespace
