#pragma once
// A devserver with its chat broker (a real mosquitto on a free loopback port, generated
// configuration under the build tree), players signed in through the game server's API, and raw
// MQTT peers speaking as them. The broker ends with the fixture.
//
//   ChatBrokerFixture chat;                         // devserver + broker + history keeper up
//   auto alice = chat.SignIn("alice", "Alice");     // {uid, chat password} from auth/login, named
//   auto peer = chat.Peer(alice);                   // connected MqttClient (nullptr: failed)
//   ChatBrokerFixture::Submit(*peer, alice, "PUBLIC", body);  // as the game client submits
//   chat.PumpUntil([&] { ... }, [&] { peer->Loop(); });
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/MqttClient.h"
#include "tools/devserver/DevServer.h"

class ChatBrokerFixture {
 public:
  struct Credentials {
    int32_t uid = 0;
    std::string password;
    std::string token;
  };

  explicit ChatBrokerFixture(devserver::DevServerOptions options = {});
  ~ChatBrokerFixture();

  devserver::DevServer& Server() { return *server_; }
  devserver::ChatBroker& Broker() { return *server_->Chat(); }
  devserver::ChatHistory& History() { return *server_->History(); }
  devserver::ChatRelay& Relay() { return *server_->Relay(); }
  int BrokerPort() const { return port_; }

  // Signs `guestId` in as a guest and, when given, saves its nickname; uid 0 when that failed (a
  // test failure is recorded).
  Credentials SignIn(const std::string& guestId, const std::string& nickname = "");
  // A client connected as `who` (nullptr when it was refused or timed out).
  std::unique_ptr<platform::MqttClient> Peer(const Credentials& who);

  // The same against any devserver's game port and broker port (a game harness's own).
  static Credentials SignInAt(int serverPort, const std::string& guestId, const std::string& nickname = "");
  static std::unique_ptr<platform::MqttClient> PeerAt(int brokerPort, const Credentials& who);

  // Publishes `body` as `who`'s submission for `channel` (QoS 1); returns the packet id.
  static int Submit(platform::MqttClient& peer, const Credentials& who, const std::string& channel,
                    const std::string& body, bool retain = false);

  // Puts `who` in this week's ranking of the devserver at `serverPort` with `score` (the relay
  // stamps the place it gives); false unless the server took it.
  static bool PostScoreAt(int serverPort, const Credentials& who, double score);

  // Calls `pump` until `done` holds or `limit` of wall-clock time passes; false on time-out.
  static bool PumpUntil(const std::function<bool()>& done, const std::function<void()>& pump,
                        std::chrono::milliseconds limit = std::chrono::seconds(10));

 private:
  std::filesystem::path dir_;
  std::unique_ptr<devserver::DevServer> server_;
  int port_ = 0;
};
