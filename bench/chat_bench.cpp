// The chat on a real broker and the devserver's relay: what they carry from 50 loopback clients to
// the lobby of each, and the game client's frame cost while 20 messages a second arrive (the
// relay's per-player rate is opened wide for both).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "base/Json.h"
#include "engine/Engine.h"
#include "engine/HeadlessHost.h"
#include "platform/DeploymentSettings.h"
#include "server/ChatManager.h"
#include "tests/support/ChatBrokerFixture.h"

namespace {

constexpr const char* kLobby = "TAVRINHOLD_PUBLIC";

// Burst and sustained rate are both raised, since either one alone could hold messages back.
// BrokerFanOut publishes a new round as soon as the last one has arrived, so a limit would be
// measured in place of the broker.
devserver::DevServerOptions Unlimited() {
  devserver::DevServerOptions options;
  options.chatBurst = 1e9;
  options.chatRatePerSecond = 1e9;
  return options;
}

// Builds one chat message as JSON. Only the sender and the number in the text vary; the fixed time
// keeps payloads of one sender nearly equal in size.
std::string Body(int32_t uid, int n) {
  base::Json j = base::Json::object();
  j["nick"] = "Player" + std::to_string(uid);
  j["uid"] = uid;
  j["rank"] = 1;
  j["msg"] = "message " + std::to_string(n);
  j["time"] = 1700000000;
  j["chatType"] = 0;
  j["cmdData"] = nullptr;
  return base::WriteJson(j);
}

// Every client publishes one lobby message per round and every client receives all of them.
void BrokerFanOut(benchmark::State& state) {
  const int clients = static_cast<int>(state.range(0));
  ChatBrokerFixture chat(Unlimited());
  std::vector<ChatBrokerFixture::Credentials> who;
  std::vector<std::unique_ptr<platform::MqttClient>> peers;
  size_t delivered = 0;
  for (int i = 0; i < clients; ++i) {
    who.push_back(chat.SignIn("bench-" + std::to_string(i), "Bench" + std::to_string(i)));
    peers.push_back(chat.Peer(who.back()));
    // Peer can hand back a null pointer, so this check has to come before the handler is set.
    if (!peers.back()) {
      state.SkipWithError("a client could not connect");
      return;
    }
    peers.back()->onMessage = [&delivered](const platform::MqttClient::Message&) { ++delivered; };
  }
  int subscribed = 0;
  for (auto& p : peers) {
    // The handler is set before Subscribe is called, so the acknowledgement cannot arrive unseen.
    p->onSubscribe = [&subscribed](int, const std::vector<int>&) { ++subscribed; };
    // The + wildcard matches exactly one topic level, so one subscription covers every topic
    // directly below the lobby.
    p->Subscribe({std::string("tavrin/chat/") + kLobby + "/+"}, 1);
  }
  auto pumpAll = [&] {
    for (auto& p : peers) p->Loop();
  };
  // Publishing starts after this wait, because a broker passes an ordinary message only to those
  // subscribed when it arrives; a late subscriber would leave the first round short of its target.
  ChatBrokerFixture::PumpUntil([&] { return subscribed == clients; }, pumpAll);
  int round = 0;
  for (auto _ : state) {
    // Every client gets every message, its own included: 50 clients make 50 * 50 = 2500 deliveries
    // a round, counted on from the current total.
    const size_t target = delivered + static_cast<size_t>(clients) * static_cast<size_t>(clients);
    for (int i = 0; i < clients; ++i) {
      ChatBrokerFixture::Submit(*peers[i], who[i], kLobby, Body(who[i].uid, round));
    }
    if (!ChatBrokerFixture::PumpUntil([&] { return delivered >= target; }, pumpAll)) {
      state.SkipWithError("messages were lost");
      return;
    }
    ++round;
  }
  state.SetItemsProcessed(state.iterations() * clients);  // messages published
  state.counters["deliveries/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * clients * clients, benchmark::Counter::kIsRate);
}
// Wall time includes the wait for the broker and the relay, which the CPU time of the benchmark
// thread would leave out.
BENCHMARK(BrokerFanOut)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

// Answers CurrentPlayer from a field the benchmark fills, and with no player until then, so the
// field is set before ConnectServer.
class BenchChatManager : public ChatManager {
 public:
  std::optional<Player> player;
  std::optional<Player> CurrentPlayer() const override { return player; }
};

// One frame of the game while a peer sends 20 messages a second (of wall-clock time).
void ChatFrameCost(benchmark::State& state) {
  ChatBrokerFixture chat(Unlimited());
  auto alice = chat.SignIn("bench-alice", "Alice");
  auto bob = chat.SignIn("bench-bob", "Bob");
  // This setting is shared by the whole process, so it is put in place before ConnectServer and
  // reset at the end.
  platform::DeploymentSettings::Set("chat_port", std::to_string(chat.BrokerPort()));
  engine::HeadlessHost host;
  auto* manager = host.GetEngine().CreateNode("ChatManager")->AddComponent<BenchChatManager>();
  manager->player = ChatManager::Player{alice.uid, alice.password, "Alice", 1};
  size_t received = 0;
  manager->OnGetPublicMessage.Add([&](const std::string&, const std::vector<ChatData>& list) { received += list.size(); });
  manager->ConnectServer();
  // Stepping the host gives the manager its frames while the connection comes up; the join waits
  // until it is connected.
  ChatBrokerFixture::PumpUntil([&] { return manager->IsConnected(); }, [&] { host.Step(1.0 / 60); });
  bool joined = false;
  manager->JoinChannel(kLobby, 0, [&](const std::string&) { joined = true; });
  ChatBrokerFixture::PumpUntil([&] { return joined; }, [&] { host.Step(1.0 / 60); });
  auto peer = chat.Peer(bob);
  if (!peer || !joined) {
    state.SkipWithError("the chat did not come up");
    return;
  }
  int sent = 0;
  auto next = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (std::chrono::steady_clock::now() >= next) {
      state.PauseTiming();
      // The next send is planned from the last planned time, not from now, so a slow frame does
      // not lower the average rate. If a frame ends at 120 ms with a send due at 50, that send
      // goes out and the one due at 100 follows on the next frame.
      next += std::chrono::milliseconds(50);
      ChatBrokerFixture::Submit(*peer, bob, kLobby, Body(bob.uid, sent));
      ++sent;
      state.ResumeTiming();
    }
    // The peer's own network work runs inside the timed part, so its cost is included in the
    // frame.
    peer->Loop();
    host.Step(1.0 / 60);
  }
  state.counters["sent"] = static_cast<double>(sent);
  // Can trail the sent count by messages still on their way when the loop ends.
  state.counters["received"] = static_cast<double>(received);
  // The manager's handler refers to the local counter, which would be gone before the host is
  // destroyed, so the manager's node goes first.
  host.GetEngine().DestroyImmediate(manager->GetNode());
  platform::DeploymentSettings::Reset();
}
BENCHMARK(ChatFrameCost)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
