// The chat against a real broker and the devserver's relay: the game's ChatManager speaks for one
// player, raw MQTT peers for the others (some of them hostile).
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Json.h"
#include "base/Log.h"
#include "data/StringConst.h"
#include "engine/Engine.h"
#include "engine/HeadlessHost.h"
#include "platform/DeploymentSettings.h"
#include "server/ChatManager.h"
#include "tests/support/ChatBrokerFixture.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class TestChatManager : public ChatManager {
 public:
  std::optional<Player> player;
  std::optional<Player> CurrentPlayer() const override { return player; }
  // A message as the broker would deliver it, live and with a relay's message id.
  void Deliver(const std::string& topic, const std::string& payload, const std::string& id) {
    ReceiveMessage(topic, payload, false, {{"mid", id}});
  }
};

std::string Body(const std::string& nick, int32_t uid, const std::string& text) {
  base::Json j = base::Json::object();
  j["nick"] = nick;
  j["uid"] = uid;
  j["rank"] = 1;
  j["msg"] = text;
  j["time"] = 1700000000;
  j["chatType"] = 0;
  j["cmdData"] = nullptr;
  return base::WriteJson(j);
}

class ChatTest : public ::testing::Test {
 protected:
  // The relay's rate, wide for the tests that are not about it.
  virtual devserver::DevServerOptions Options() {
    devserver::DevServerOptions options;
    options.chatBurst = 100000;
    options.chatRatePerSecond = 100000;
    return options;
  }

  void SetUp() override {
    chat_ = std::make_unique<ChatBrokerFixture>(Options());
    platform::DeploymentSettings::Set("chat_host", "127.0.0.1");
    platform::DeploymentSettings::Set("chat_port", std::to_string(chat_->BrokerPort()));
    alice_ = chat_->SignIn("alice", "Alice");
    bob_ = chat_->SignIn("bob", "Bob");
    manager_ = host_.GetEngine().CreateNode("ChatManager")->AddComponent<TestChatManager>();
    manager_->player = ChatManager::Player{alice_.uid, alice_.password, "Alice", 3};
    manager_->OnGetPublicMessage.Add([this](const std::string& channel, const std::vector<ChatData>& list) {
      for (const ChatData& d : list) received_.push_back(d);
      (void)channel;
    });
    previousSink_ = base::Log::SetSink([this](base::LogLevel level, std::string_view line) {
      if (level == base::LogLevel::Error) errors_.emplace_back(line);
    });
  }

  void TearDown() override {
    base::Log::SetSink(previousSink_);
    host_.GetEngine().DestroyImmediate(manager_->GetNode());
    chat_.reset();
    platform::DeploymentSettings::Reset();
  }

  // Frames of the game (and of the peers) until `done`, bounded by wall-clock time.
  bool Frames(const std::function<bool()>& done, std::vector<platform::MqttClient*> peers = {}) {
    return ChatBrokerFixture::PumpUntil(done, [&] {
      host_.Step(kFrame);
      for (auto* p : peers) p->Loop();
    });
  }

  bool Connect() {
    manager_->ConnectServer();
    return Frames([&] { return manager_->IsConnected(); });
  }

  bool Join(const std::string& channel, int count) {
    bool joined = false;
    manager_->JoinChannel(channel, count, [&](const std::string&) { joined = true; });
    return Frames([&] { return joined; });
  }

  // `peer` submits `bodies` for `channel` and waits until the relay published them all and the
  // history keeper has kept them.
  void PublishAll(platform::MqttClient& peer, const ChatBrokerFixture::Credentials& who, const std::string& channel,
                  const std::vector<std::string>& bodies) {
    size_t before = chat_->History().Received();
    for (const std::string& body : bodies) ChatBrokerFixture::Submit(peer, who, channel, body);
    ASSERT_TRUE(Frames(
        [&] {
          return chat_->History().Received() >= before + bodies.size() && chat_->History().Settled() &&
                 chat_->Relay().Settled();
        },
        {&peer}));
  }

  // Waits until the relay has handled `count` more submissions than `before` (passed or refused).
  bool Handled(size_t before, size_t count, std::vector<platform::MqttClient*> peers) {
    return Frames([&] { return chat_->Relay().Relayed() + chat_->Relay().Refused() >= before + count; }, peers);
  }
  size_t HandledSoFar() { return chat_->Relay().Relayed() + chat_->Relay().Refused(); }

  // Posts `score` to this week's ranking for `who`; the relay stamps the place it gives.
  void PostScore(const ChatBrokerFixture::Credentials& who, double score) {
    ASSERT_TRUE(ChatBrokerFixture::PostScoreAt(chat_->Server().Port(), who, score));
  }

  engine::HeadlessHost host_;
  std::unique_ptr<ChatBrokerFixture> chat_;
  ChatBrokerFixture::Credentials alice_, bob_;
  TestChatManager* manager_ = nullptr;
  std::vector<ChatData> received_;
  std::vector<std::string> errors_;
  base::Log::Sink previousSink_;
  int counter_ = 0;
};

TEST_F(ChatTest, JoinDeliversHistorySendsAndReceivesWithTheServersStamp) {
  auto bob = chat_->Peer(bob_);
  ASSERT_TRUE(bob);
  std::vector<std::string> bodies;
  for (int i = 0; i < 105; ++i) bodies.push_back(Body("Bob", bob_.uid, "old " + std::to_string(i)));
  PublishAll(*bob, bob_, StringConst::CHAT_PUBLIC_CHANNEL, bodies);
  EXPECT_EQ(chat_->History().Count(StringConst::CHAT_PUBLIC_CHANNEL), 100u);

  ASSERT_TRUE(Connect());
  EXPECT_TRUE(Frames([&] { return manager_->IsStayingChannel("PUBLIC") && manager_->IsStayingChannel("SYSTEM"); }));
  ASSERT_TRUE(Join(StringConst::CHAT_PUBLIC_CHANNEL, 100));
  ASSERT_TRUE(Frames([&] { return received_.size() >= 100; })) << received_.size() << " " << (errors_.empty() ? "" : errors_.back());
  host_.RunFrames(5);
  ASSERT_EQ(received_.size(), 100u);
  EXPECT_EQ(received_.front().message.msg, "old 5");
  EXPECT_EQ(received_.back().message.msg, "old 104");
  EXPECT_EQ(received_.back().sender, std::to_string(bob_.uid));
  EXPECT_EQ(received_.back().channelName, StringConst::CHAT_PUBLIC_CHANNEL);
  EXPECT_TRUE(received_.back().stamped);

  // The default history length is 20.
  std::vector<ChatData> other;
  manager_->OnGetPublicMessage.Add([&](const std::string& channel, const std::vector<ChatData>& list) {
    if (channel == "SYSTEM") other.insert(other.end(), list.begin(), list.end());
  });
  manager_->LeaveChannel("SYSTEM");
  PublishAll(*bob, bob_, "SYSTEM", std::vector<std::string>(30, Body("Bob", bob_.uid, "g")));
  ASSERT_TRUE(Join("SYSTEM", -1));
  ASSERT_TRUE(Frames([&] { return other.size() >= 20; }));
  host_.RunFrames(5);
  EXPECT_EQ(other.size(), 20u);

  // Alice's message reaches Bob under Alice's id, with the server's record of her: her nickname
  // and her place in this week's ranking, whatever her client put in.
  PostScore(alice_, 900);
  std::vector<platform::MqttClient::Message> atBob;
  bob->onMessage = [&](const platform::MqttClient::Message& m) { atBob.push_back(m); };
  bool subscribed = false;
  bob->onSubscribe = [&](int, const std::vector<int>&) { subscribed = true; };
  ASSERT_GT(bob->Subscribe({"tavrin/chat/" + std::string(StringConst::CHAT_PUBLIC_CHANNEL) + "/+"}, 1), 0);
  ASSERT_TRUE(Frames([&] { return subscribed; }, {bob.get()}));
  manager_->SendChannelMessage(StringConst::CHAT_PUBLIC_CHANNEL, "hello");
  ASSERT_TRUE(Frames([&] { return !atBob.empty(); }, {bob.get()}));
  EXPECT_EQ(atBob[0].topic, "tavrin/chat/" + std::string(StringConst::CHAT_PUBLIC_CHANNEL) + "/" + std::to_string(alice_.uid));
  EXPECT_FALSE(atBob[0].retained);
  ChatMessage sent;
  ASSERT_TRUE(base::FromJsonText(atBob[0].payload, sent));
  EXPECT_EQ(sent.nick, "Alice");
  EXPECT_EQ(sent.uid, alice_.uid);
  EXPECT_EQ(sent.rank, 1);
  EXPECT_EQ(sent.msg, "hello");
  EXPECT_EQ(sent.chatType, ChatType::Message);
  EXPECT_FALSE(sent.cmdData);
}

// A body that claims another player's name, id and rank goes out with the sender's own; nobody
// publishes where players read but the relay.
// What the broker relayed before it took a leave still arrives after it, and may arrive after the
// player joined again, before the join is answered: none of it is shown.
TEST_F(ChatTest, MessagesOfALeftChannelAreNotShownOnTheNextJoin) {
  ASSERT_TRUE(Connect());
  ASSERT_TRUE(Frames([&] { return manager_->IsStayingChannel("SYSTEM"); }));
  const std::string topic = "tavrin/chat/SYSTEM/" + std::to_string(bob_.uid);
  manager_->LeaveChannel("SYSTEM");
  manager_->Deliver(topic, Body("Bob", bob_.uid, "after the leave"), "left-1");
  manager_->JoinChannel("SYSTEM", 0, nullptr);
  manager_->Deliver(topic, Body("Bob", bob_.uid, "before the join's answer"), "left-2");
  ASSERT_TRUE(Frames([&] { return manager_->IsStayingChannel("SYSTEM"); }));
  manager_->Deliver(topic, Body("Bob", bob_.uid, "joined"), "joined-1");
  host_.RunFrames(3);
  ASSERT_EQ(received_.size(), 1u);
  EXPECT_EQ(received_[0].message.msg, "joined");
}

TEST_F(ChatTest, ABodyClaimingAnotherNameAndRankIsShownWithTheSendersOwn) {
  auto bob = chat_->Peer(bob_);
  ASSERT_TRUE(bob);
  PostScore(alice_, 900);
  PostScore(bob_, 100);
  ASSERT_TRUE(Connect());
  ASSERT_TRUE(Join("PUBLIC", 0));
  received_.clear();

  // Straight onto a channel or a private topic, under any id: the broker refuses it.
  std::map<int, int> answers;
  bob->onPublish = [&](int mid, int rc) { answers[mid] = rc; };
  std::vector<int> direct = {
      bob->Publish("tavrin/chat/PUBLIC/" + std::to_string(alice_.uid), Body("Alice", alice_.uid, "forged"), 1, false),
      bob->Publish("tavrin/chat/PUBLIC/" + std::to_string(bob_.uid), Body("Alice", alice_.uid, "direct"), 1, false),
      bob->Publish("tavrin/private/" + std::to_string(alice_.uid) + "/" + std::to_string(bob_.uid), Body("Bob", bob_.uid, "p"), 1, false),
      bob->Publish("tavrin/submit/" + std::to_string(alice_.uid) + "/chat/PUBLIC", Body("Alice", alice_.uid, "as her"), 1, false),
      bob->Publish("tavrin/history/PUBLIC", "[]", 1, false)};
  ASSERT_TRUE(Frames([&] { return answers.size() >= direct.size(); }, {bob.get()}));
  for (int mid : direct) EXPECT_GE(answers[mid], platform::MqttClient::kFailureFirst) << mid;

  // Submitted: the claims count for nothing; what is not a chat message is dropped, the others
  // arrive.
  const size_t before = HandledSoFar();
  base::Json claims = *base::ParseJson(Body("Alice", alice_.uid, "claims"));
  claims["rank"] = 1;
  ChatBrokerFixture::Submit(*bob, bob_, "PUBLIC", base::WriteJson(claims));
  ChatBrokerFixture::Submit(*bob, bob_, "PUBLIC", "not json {");
  ChatBrokerFixture::Submit(*bob, bob_, "PUBLIC", "{\"msg\":3}");
  ChatBrokerFixture::Submit(*bob, bob_, "PUBLIC", Body("Bob", bob_.uid, "good"));
  ASSERT_TRUE(Handled(before, 4, {bob.get()}));
  ASSERT_TRUE(Frames([&] { return received_.size() >= 2; }, {bob.get()}));
  host_.RunFrames(5);
  ASSERT_EQ(received_.size(), 2u);
  for (const ChatData& d : received_) {
    EXPECT_EQ(d.sender, std::to_string(bob_.uid));
    EXPECT_EQ(d.message.uid, bob_.uid);
    EXPECT_EQ(d.message.nick, "Bob");
    EXPECT_EQ(d.message.rank, 2);
    EXPECT_TRUE(d.stamped);
  }
  EXPECT_EQ(received_[0].message.msg, "claims");
  EXPECT_EQ(received_[1].message.msg, "good");

  // Private messages: submitted for Alice they arrive as Bob's, stamped; only Alice reads her own.
  std::vector<ChatData> privates;
  manager_->OnGetPrivateMessage.Add([&](const std::string&, const std::vector<ChatData>& list) { privates = list; });
  bob->Publish("tavrin/submit/" + std::to_string(bob_.uid) + "/private/" + std::to_string(alice_.uid),
               Body("Alice", alice_.uid, "psst"), 1, false);
  ASSERT_TRUE(Frames([&] { return !privates.empty(); }, {bob.get()}));
  EXPECT_EQ(privates.back().sender, std::to_string(bob_.uid));
  EXPECT_EQ(privates.back().message.nick, "Bob");
  EXPECT_EQ(privates.back().message.msg, "psst");
}

// A retained publish on one's own topic pins nothing: the next joiner gets the whole history.
TEST_F(ChatTest, ARetainedSubmissionLeavesTheNextJoinersHistoryWhole) {
  auto bob = chat_->Peer(bob_);
  ASSERT_TRUE(bob);
  PublishAll(*bob, bob_, "PUBLIC", {Body("Bob", bob_.uid, "one"), Body("Bob", bob_.uid, "two")});
  const size_t before = HandledSoFar();
  ChatBrokerFixture::Submit(*bob, bob_, "PUBLIC", Body("Bob", bob_.uid, "pinned"), true);
  ASSERT_TRUE(Handled(before, 1, {bob.get()}));
  // Pinned on a topic players read: the broker refuses it.
  int pinMid = -1, pinAnswer = -1;
  bob->onPublish = [&](int mid, int rc) {
    if (mid == pinMid) pinAnswer = rc;
  };
  pinMid = bob->Publish("tavrin/chat/PUBLIC/" + std::to_string(bob_.uid), Body("Bob", bob_.uid, "pinned"), 1, true);
  ASSERT_TRUE(Frames([&] { return pinAnswer >= 0; }, {bob.get()}));
  EXPECT_GE(pinAnswer, platform::MqttClient::kFailureFirst);
  PublishAll(*bob, bob_, "PUBLIC", {Body("Bob", bob_.uid, "three")});

  ASSERT_TRUE(Connect());
  ASSERT_TRUE(Join("PUBLIC", 100));
  ASSERT_TRUE(Frames([&] { return received_.size() >= 3; }));
  host_.RunFrames(10);
  std::vector<std::string> texts;
  for (const ChatData& d : received_) texts.push_back(d.message.msg);
  EXPECT_EQ(texts, (std::vector<std::string>{"one", "two", "three"}));

  // A raw reader of the channel gets nothing retained either.
  auto carol = chat_->Peer(chat_->SignIn("carol", "Carol"));
  ASSERT_TRUE(carol);
  std::vector<platform::MqttClient::Message> atCarol;
  carol->onMessage = [&](const platform::MqttClient::Message& m) { atCarol.push_back(m); };
  bool subscribed = false;
  carol->onSubscribe = [&](int, const std::vector<int>&) { subscribed = true; };
  carol->Subscribe({"tavrin/chat/PUBLIC/+", "tavrin/submit/#"}, 1);
  ASSERT_TRUE(Frames([&] { return subscribed; }, {carol.get()}));
  PublishAll(*bob, bob_, "PUBLIC", {Body("Bob", bob_.uid, "four")});
  ASSERT_TRUE(Frames([&] { return !atCarol.empty(); }, {carol.get(), bob.get()}));
  host_.RunFrames(5);
  ASSERT_EQ(atCarol.size(), 1u);
  EXPECT_FALSE(atCarol[0].retained);
  EXPECT_EQ(atCarol[0].topic, "tavrin/chat/PUBLIC/" + std::to_string(bob_.uid));
}

// Too large for the relay, or for the broker itself: refused, never delivered or kept.
TEST_F(ChatTest, AnOversizedMessageIsRefusedAndNotKept) {
  auto bob = chat_->Peer(bob_);
  ASSERT_TRUE(bob);
  ASSERT_TRUE(Connect());
  ASSERT_TRUE(Join("PUBLIC", 0));
  received_.clear();
  const size_t before = HandledSoFar();
  ChatBrokerFixture::Submit(*bob, bob_, "PUBLIC", Body("Bob", bob_.uid, std::string(16 * 1024, 'x')));
  ASSERT_TRUE(Handled(before, 1, {bob.get()}));
  int hugeMid = -1, hugeAnswer = -1;
  bool lost = false;
  bob->onPublish = [&](int mid, int rc) {
    if (mid == hugeMid) hugeAnswer = rc;
  };
  bob->onDisconnect = [&](int) { lost = true; };
  // (The broker announces its largest packet, so the library refuses to send it; a client that
  // sent it anyway would be disconnected.)
  hugeMid = ChatBrokerFixture::Submit(*bob, bob_, "PUBLIC", Body("Bob", bob_.uid, std::string(16 << 20, 'y')));
  if (hugeMid >= 0) {
    ASSERT_TRUE(Frames([&] { return hugeAnswer >= 0 || lost; }, {bob.get()}));
    EXPECT_TRUE(lost || hugeAnswer >= platform::MqttClient::kFailureFirst);
  }
  // Beyond the relay's cap but within the broker's: the relay refuses it.
  ASSERT_FALSE(lost);
  ChatBrokerFixture::Submit(*bob, bob_, "PUBLIC", Body("Bob", bob_.uid, std::string(300 * 1024, 'w')));
  ASSERT_TRUE(Handled(before, 2, {bob.get()}));
  EXPECT_EQ(chat_->Relay().Relayed(), 0u);
  EXPECT_EQ(chat_->History().Count("PUBLIC"), 0u);

  // The game's own client does not send what the relay would refuse.
  errors_.clear();
  manager_->SendChannelMessage("PUBLIC", std::string(2000, 'z'));
  EXPECT_FALSE(errors_.empty());
  PublishAll(*bob, bob_, "PUBLIC", {Body("Bob", bob_.uid, "small")});
  ASSERT_TRUE(Frames([&] { return !received_.empty(); }));
  host_.RunFrames(5);
  ASSERT_EQ(received_.size(), 1u);
  EXPECT_EQ(received_[0].message.msg, "small");
  EXPECT_EQ(chat_->History().Count("PUBLIC"), 1u);
}

// Made-up channels are refused, so they cannot fill the history keeper's table.
TEST_F(ChatTest, MadeUpChannelsDoNotCrowdOutARealOne) {
  auto bob = chat_->Peer(bob_);
  ASSERT_TRUE(bob);
  const size_t before = HandledSoFar();
  const size_t count = devserver::ChatHistory::kMaxChannels + 100;
  for (size_t i = 0; i < count; ++i) {
    ChatBrokerFixture::Submit(*bob, bob_, "made-up-" + std::to_string(i), Body("Bob", bob_.uid, "x"));
  }
  ASSERT_TRUE(Handled(before, count, {bob.get()}));
  EXPECT_EQ(chat_->Relay().Relayed(), 0u);
  EXPECT_EQ(chat_->History().Count("made-up-1"), 0u);
  PublishAll(*bob, bob_, StringConst::CHAT_PUBLIC_CHANNEL, {Body("Bob", bob_.uid, "real")});
  EXPECT_EQ(chat_->History().Count(StringConst::CHAT_PUBLIC_CHANNEL), 1u);
}

// Bytes that are not UTF-8 are refused by the relay, and no log line carries them raw.
TEST_F(ChatTest, InvalidUtf8IsRefusedAndNeverLoggedRaw) {
  auto bob = chat_->Peer(bob_);
  ASSERT_TRUE(bob);
  std::vector<std::string> lines;
  base::Log::SetSink([&](base::LogLevel, std::string_view line) { lines.emplace_back(line); });
  const size_t before = HandledSoFar();
  std::string bad = Body("Bob", bob_.uid, "ok");
  bad.replace(bad.find("ok"), 2, "\xff\xfe\n\x1b[2J");
  ChatBrokerFixture::Submit(*bob, bob_, "PUBLIC", bad);
  ASSERT_TRUE(Handled(before, 1, {bob.get()}));
  EXPECT_EQ(chat_->Relay().Relayed(), 0u);
  EXPECT_EQ(chat_->History().Count("PUBLIC"), 0u);
  // Whatever quotes outside bytes, the sink gets them escaped.
  base::Log::Warning(std::string("quoted: ") + bad);
  base::Log::SetSink([this](base::LogLevel level, std::string_view line) {
    if (level == base::LogLevel::Error) errors_.emplace_back(line);
  });
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("\\xff\\xfe\\n\\x1b[2J"), std::string::npos) << lines.back();
  for (const std::string& line : lines) {
    for (unsigned char c : line) EXPECT_TRUE(c >= 0x20 && c != 0x7F && c != 0xFF && c != 0xFE) << line;
  }
}

// Each sign-in issues a new chat password; the one it replaces stops working at once. Only a
// player who is signed in and has a nickname speaks.
TEST_F(ChatTest, AnOldPasswordIsRefusedAfterANewSignInAndOnlyNamedPlayersSpeak) {
  auto old = chat_->Peer(bob_);
  ASSERT_TRUE(old);
  bool lost = false;
  old->onDisconnect = [&](int) { lost = true; };
  ChatBrokerFixture::Credentials again = chat_->SignIn("bob");
  ASSERT_EQ(again.uid, bob_.uid);
  EXPECT_NE(again.password, bob_.password);
  ASSERT_TRUE(Frames([&] { return lost; }, {old.get()}));
  EXPECT_FALSE(chat_->Peer(bob_));
  auto bob = chat_->Peer(again);
  ASSERT_TRUE(bob);

  ASSERT_TRUE(Connect());
  ASSERT_TRUE(Join("PUBLIC", 0));
  received_.clear();
  ChatBrokerFixture::Credentials dave = chat_->SignIn("dave");  // no nickname
  auto nameless = chat_->Peer(dave);
  ASSERT_TRUE(nameless);
  size_t before = HandledSoFar();
  ChatBrokerFixture::Submit(*nameless, dave, "PUBLIC", Body("Dave", dave.uid, "nameless"));
  ASSERT_TRUE(Handled(before, 1, {nameless.get()}));
  EXPECT_EQ(chat_->Relay().Relayed(), 0u);

  // Once the sign-in's token has expired, the player no longer speaks.
  chat_->Server().SetClockSkew(8 * 86400);
  before = HandledSoFar();
  ChatBrokerFixture::Submit(*bob, again, "PUBLIC", Body("Bob", bob_.uid, "expired"));
  ASSERT_TRUE(Handled(before, 1, {bob.get()}));
  EXPECT_EQ(chat_->Relay().Relayed(), 0u);
  host_.RunFrames(5);
  EXPECT_TRUE(received_.empty());

  // A ban closes the chat at once.
  chat_->Server().SetClockSkew(0);
  ChatBrokerFixture::Credentials carol = chat_->SignIn("carol", "Carol");
  auto banned = chat_->Peer(carol);
  ASSERT_TRUE(banned);
  bool kicked = false;
  banned->onDisconnect = [&](int) { kicked = true; };
  ASSERT_TRUE(chat_->Server().SetBanned(carol.uid, true));
  ASSERT_TRUE(Frames([&] { return kicked; }, {banned.get()}));
  EXPECT_FALSE(chat_->Peer(carol));
}

// (mosquitto's ACL file does not check subscriptions, so the broker's refusal is played here.)
TEST_F(ChatTest, ARefusedSubscriptionIsNotJoined) {
  ASSERT_TRUE(Connect());
  bool called = false;
  manager_->JoinChannel("CLOSED", 10, [&](const std::string&) { called = true; });
  manager_->OnSubscribed({"CLOSED"}, {false});
  EXPECT_FALSE(called);
  EXPECT_FALSE(manager_->IsStayingChannel("CLOSED"));
  ASSERT_FALSE(errors_.empty());
  EXPECT_NE(errors_.back().find("refused the channel CLOSED"), std::string::npos);
  // An invalid name never reaches the broker.
  manager_->JoinChannel("a/b", 10, nullptr);
  host_.RunFrames(3);
  EXPECT_FALSE(manager_->IsStayingChannel("a/b"));
}

TEST_F(ChatTest, ReconnectsWithBackOffAfterTheBrokerRestartsAndDeliversNothingTwice) {
  auto bob = chat_->Peer(bob_);
  ASSERT_TRUE(bob);
  PublishAll(*bob, bob_, "PUBLIC", {Body("Bob", bob_.uid, "before")});
  int connects = 0;
  manager_->OnConnectedCallback.Add([&] { ++connects; });
  // A second connect before the first completes replaces the first client.
  manager_->ConnectServer();
  host_.Step(kFrame);
  manager_->ConnectServer();
  ASSERT_TRUE(Frames([&] { return manager_->IsConnected(); }));
  ASSERT_TRUE(Frames([&] { return received_.size() == 1; }));
  EXPECT_EQ(connects, 1);
  bob.reset();

  chat_->Broker().Kill();
  ASSERT_TRUE(Frames([&] { return !manager_->IsConnected(); }));
  // While the broker is away the attempts back off: 1, 2, 4, 8, 16, 30, 30 s of real time.
  std::vector<int> delays;
  for (int attempt = 0; attempt < 7; ++attempt) {
    double wait = manager_->RetryInSeconds();
    ASSERT_GT(wait, 0.0);
    delays.push_back(static_cast<int>(wait + 0.5));
    host_.Step(wait - 0.05);
    EXPECT_GT(manager_->RetryInSeconds(), 0.0) << "retried early";
    ASSERT_TRUE(Frames([&] { return manager_->RetryInSeconds() > wait * 0.9 || manager_->RetryInSeconds() > 29; }));
  }
  EXPECT_EQ(delays, (std::vector<int>{1, 2, 4, 8, 16, 30, 30}));

  chat_->Broker().Start();
  ASSERT_TRUE(Frames([&] { return chat_->History().Connected() && chat_->Relay().Subscribed(); }));
  host_.Step(manager_->RetryInSeconds());
  ASSERT_TRUE(Frames([&] { return manager_->IsConnected(); }));
  EXPECT_EQ(connects, 2);
  EXPECT_TRUE(Frames([&] { return manager_->IsStayingChannel("PUBLIC"); }));

  bob = chat_->Peer(bob_);
  ASSERT_TRUE(bob);
  PublishAll(*bob, bob_, "PUBLIC", {Body("Bob", bob_.uid, "after")});
  ASSERT_TRUE(Frames([&] { return received_.size() >= 2; }, {bob.get()}));
  host_.RunFrames(10);
  ASSERT_EQ(received_.size(), 2u);
  EXPECT_EQ(received_[0].message.msg, "before");
  EXPECT_EQ(received_[1].message.msg, "after");
}

TEST_F(ChatTest, PauseDisconnectsAndResumeConnectsAgain) {
  manager_->player.reset();  // no nickname yet: the connect sequence waits
  manager_->ConnectServer();
  host_.RunFrames(10);
  EXPECT_FALSE(manager_->HasClient());
  manager_->player = ChatManager::Player{alice_.uid, alice_.password, "Alice", 3};
  ASSERT_TRUE(Frames([&] { return manager_->IsConnected(); }));

  host_.Pause();
  host_.RunFrames(2);
  EXPECT_FALSE(manager_->IsConnected());
  EXPECT_FALSE(manager_->HasClient());
  EXPECT_TRUE(manager_->menualyConnected);
  host_.Resume();
  ASSERT_TRUE(Frames([&] { return manager_->IsConnected(); }));

  manager_->DisconnectServer();
  host_.RunFrames(2);
  EXPECT_FALSE(manager_->IsConnected());
  EXPECT_EQ(manager_->RetryInSeconds(), 0.0);  // no reconnect after asking to leave
}

// The relay's own rate (5 at once, one a second), on a clock the test holds.
class ChatFloodTest : public ChatTest {
 protected:
  devserver::DevServerOptions Options() override { return {}; }
  void SetUp() override {
    ChatTest::SetUp();
    chat_->Relay().SetClock([this] { return relayClock_.load(); });
  }
  std::atomic<double> relayClock_{1000.0};
};

TEST_F(ChatFloodTest, AFloodFromOnePlayerIsBoundedWhileAnothersAllArriveInOrder) {
  auto bob = chat_->Peer(bob_);
  ChatBrokerFixture::Credentials carol = chat_->SignIn("carol", "Carol");
  auto carolPeer = chat_->Peer(carol);
  ASSERT_TRUE(bob && carolPeer);
  ASSERT_TRUE(Connect());
  ASSERT_TRUE(Join("PUBLIC", 0));
  received_.clear();

  const size_t before = HandledSoFar();
  constexpr int kFlood = 5000;
  for (int i = 0; i < kFlood; ++i) {
    bob->Publish("tavrin/submit/" + std::to_string(bob_.uid) + "/chat/PUBLIC", Body("Bob", bob_.uid, "flood " + std::to_string(i)),
                 i % 2, false);
    if (i % 1000 == 0) ChatBrokerFixture::Submit(*carolPeer, carol, "PUBLIC", Body("Carol", carol.uid, "carol " + std::to_string(i / 1000)));
    if (i % 50 == 0) bob->Loop();
  }
  ASSERT_TRUE(ChatBrokerFixture::PumpUntil(
      [&] { return HandledSoFar() >= before + kFlood + 5; },
      [&] {
        host_.Step(kFrame);
        bob->Loop();
        carolPeer->Loop();
      },
      std::chrono::seconds(30)));
  ASSERT_TRUE(Frames([&] { return received_.size() >= 10; }));
  host_.RunFrames(10);
  std::vector<std::string> fromCarol;
  size_t fromBob = 0;
  for (const ChatData& d : received_) {
    if (d.sender == std::to_string(carol.uid)) fromCarol.push_back(d.message.msg);
    if (d.sender == std::to_string(bob_.uid)) ++fromBob;
  }
  EXPECT_EQ(fromCarol, (std::vector<std::string>{"carol 0", "carol 1", "carol 2", "carol 3", "carol 4"}));
  EXPECT_EQ(fromBob, 5u);

  // Two seconds later two more of Bob's get through.
  relayClock_ = relayClock_.load() + 2.0;
  const size_t handled = HandledSoFar();
  for (int i = 0; i < 4; ++i) ChatBrokerFixture::Submit(*bob, bob_, "PUBLIC", Body("Bob", bob_.uid, "later"));
  ASSERT_TRUE(Handled(handled, 4, {bob.get()}));
  ASSERT_TRUE(Frames([&] { return received_.size() >= 12; }));
  host_.RunFrames(5);
  EXPECT_EQ(received_.size(), 12u);
}

}  // namespace
