// The chat against a real broker: the game's ChatManager speaks for one player, raw MQTT peers
// for the others (one of them hostile).
#include <gtest/gtest.h>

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
  void SetUp() override {
    chat_ = std::make_unique<ChatBrokerFixture>();
    platform::DeploymentSettings::Set("chat_host", "127.0.0.1");
    platform::DeploymentSettings::Set("chat_port", std::to_string(chat_->BrokerPort()));
    alice_ = chat_->SignIn("alice");
    bob_ = chat_->SignIn("bob");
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

  // `peer` publishes `bodies` on `channel` under its own id and waits for the history keeper.
  void PublishAll(platform::MqttClient& peer, const ChatBrokerFixture::Credentials& who, const std::string& channel,
                  const std::vector<std::string>& bodies) {
    size_t before = chat_->History().Received();
    int n = 0;
    for (const std::string& body : bodies) {
      peer.Publish("tavrin/chat/" + channel + "/" + std::to_string(who.uid), body, 1, false,
                   {{"mid", "peer-" + std::to_string(++counter_) + "-" + std::to_string(n++)}});
    }
    ASSERT_TRUE(Frames([&] { return chat_->History().Received() >= before + bodies.size() && chat_->History().Settled(); },
                       {&peer}));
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

TEST_F(ChatTest, JoinDeliversHistorySendsAndReceivesWithTheBrokersSender) {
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

  // The default history length is 20.
  std::vector<ChatData> other;
  manager_->OnGetPublicMessage.Add([&](const std::string& channel, const std::vector<ChatData>& list) {
    if (channel == "guild") other.insert(other.end(), list.begin(), list.end());
  });
  PublishAll(*bob, bob_, "guild", std::vector<std::string>(30, Body("Bob", bob_.uid, "g")));
  ASSERT_TRUE(Join("guild", -1));
  ASSERT_TRUE(Frames([&] { return other.size() >= 20; }));
  host_.RunFrames(5);
  EXPECT_EQ(other.size(), 20u);

  // Alice's message reaches Bob under Alice's id, with her record.
  std::vector<platform::MqttClient::Message> atBob;
  bob->onMessage = [&](const platform::MqttClient::Message& m) { atBob.push_back(m); };
  bool subscribed = false;
  bob->onSubscribe = [&](int, const std::vector<int>&) { subscribed = true; };
  ASSERT_GT(bob->Subscribe({"tavrin/chat/" + std::string(StringConst::CHAT_PUBLIC_CHANNEL) + "/+"}, 1), 0);
  ASSERT_TRUE(Frames([&] { return subscribed; }, {bob.get()}));
  manager_->SendChannelMessage(StringConst::CHAT_PUBLIC_CHANNEL, "hello");
  ASSERT_TRUE(Frames([&] { return !atBob.empty(); }, {bob.get()}));
  EXPECT_EQ(atBob[0].topic, "tavrin/chat/" + std::string(StringConst::CHAT_PUBLIC_CHANNEL) + "/" + std::to_string(alice_.uid));
  ChatMessage sent;
  ASSERT_TRUE(base::FromJsonText(atBob[0].payload, sent));
  EXPECT_EQ(sent.nick, "Alice");
  EXPECT_EQ(sent.uid, alice_.uid);
  EXPECT_EQ(sent.rank, 3);
  EXPECT_EQ(sent.msg, "hello");
  EXPECT_EQ(sent.chatType, ChatType::Message);
  EXPECT_FALSE(sent.cmdData);
}

TEST_F(ChatTest, APeerCannotSpeakForAnotherAndBadBodiesAreSkipped) {
  auto bob = chat_->Peer(bob_);
  ASSERT_TRUE(bob);
  ASSERT_TRUE(Connect());
  ASSERT_TRUE(Join("PUBLIC", 0));
  received_.clear();

  // Publishing under Alice's id: the broker refuses it.
  int refusedMid = -1, refusedCode = -1;
  bob->onPublish = [&](int mid, int rc) {
    if (mid == refusedMid) refusedCode = rc;
  };
  refusedMid = bob->Publish("tavrin/chat/PUBLIC/" + std::to_string(alice_.uid), Body("Alice", alice_.uid, "forged"), 1, false);
  ASSERT_TRUE(Frames([&] { return refusedCode >= 0; }, {bob.get()}));
  EXPECT_GE(refusedCode, platform::MqttClient::kFailureFirst);

  // Under its own id, a body claiming to be Alice counts as Bob; a body that is not JSON is
  // skipped and the others arrive.
  bob->Publish("tavrin/chat/PUBLIC/" + std::to_string(bob_.uid), Body("Alice", alice_.uid, "claims"), 1, false, {{"mid", "b1"}});
  bob->Publish("tavrin/chat/PUBLIC/" + std::to_string(bob_.uid), "not json {", 1, false, {{"mid", "b2"}});
  bob->Publish("tavrin/chat/PUBLIC/" + std::to_string(bob_.uid), Body("Bob", bob_.uid, "good"), 1, false, {{"mid", "b3"}});
  ASSERT_TRUE(Frames([&] { return received_.size() >= 2; }, {bob.get()}));
  host_.RunFrames(5);
  ASSERT_EQ(received_.size(), 2u);
  for (const ChatData& d : received_) {
    EXPECT_EQ(d.sender, std::to_string(bob_.uid));
    EXPECT_EQ(d.message.uid, bob_.uid);
    EXPECT_NE(d.message.msg, "forged");
  }
  EXPECT_EQ(received_[1].message.msg, "good");
  bool logged = false;
  for (const std::string& e : errors_) logged |= e.find("does not parse") != std::string::npos;
  EXPECT_TRUE(logged);

  // Private messages: to Alice under Bob's id they arrive as Bob's; only Alice reads her own.
  std::vector<ChatData> privates;
  manager_->OnGetPrivateMessage.Add([&](const std::string&, const std::vector<ChatData>& list) { privates = list; });
  bob->Publish("tavrin/private/" + std::to_string(alice_.uid) + "/" + std::to_string(bob_.uid),
               Body("Bob", bob_.uid, "psst"), 1, false, {{"mid", "p1"}});
  ASSERT_TRUE(Frames([&] { return !privates.empty(); }, {bob.get()}));
  EXPECT_EQ(privates.back().sender, std::to_string(bob_.uid));
  EXPECT_EQ(privates.back().message.msg, "psst");
  refusedCode = -1;
  refusedMid = bob->Publish("tavrin/private/" + std::to_string(bob_.uid) + "/" + std::to_string(alice_.uid),
                            Body("Alice", alice_.uid, "forged"), 1, false);
  ASSERT_TRUE(Frames([&] { return refusedCode >= 0; }, {bob.get()}));
  EXPECT_GE(refusedCode, platform::MqttClient::kFailureFirst);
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
  ASSERT_TRUE(Frames([&] { return chat_->History().Connected(); }));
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

}  // namespace
