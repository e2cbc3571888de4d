#pragma once
// A client of an MQTT 5 broker on libmosquitto, driven from the main thread's frame step: no call
// blocks (the connection is opened asynchronously and `Loop` only does the socket work that is
// ready), and every callback runs inside `Loop`, on the main thread. A callback may publish,
// subscribe or disconnect, but must not destroy the client or connect it again. The password is
// never logged.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct mosquitto;

namespace platform {

class MqttClient {
 public:
  struct Options {
    std::string host = "127.0.0.1";
    int port = 1883;
    std::string clientId;  // empty: the library makes one
    std::string username;
    std::string password;
    int keepAliveSeconds = 30;
  };
  struct Message {
    std::string topic;
    std::string payload;
    bool retained = false;
    std::vector<std::pair<std::string, std::string>> userProperties;
  };
  // MQTT 5 reason codes the callers look at.
  static constexpr int kSuccess = 0;
  static constexpr int kFailureFirst = 0x80;  // from here on a reason code is a refusal

  // `reasonCode` of the broker's CONNACK (0: accepted).
  std::function<void(int reasonCode)> onConnect;
  // The connection ended (`reasonCode` 0: asked for by this side).
  std::function<void(int reasonCode)> onDisconnect;
  std::function<void(const Message& message)> onMessage;
  // One reason code per topic of the subscription `mid`, in order (0..2: granted QoS).
  std::function<void(int mid, const std::vector<int>& reasonCodes)> onSubscribe;
  // The broker's answer to the QoS 1 publish `mid` (0: accepted).
  std::function<void(int mid, int reasonCode)> onPublish;

  MqttClient();
  ~MqttClient();
  MqttClient(const MqttClient&) = delete;
  MqttClient& operator=(const MqttClient&) = delete;

  // Starts connecting (non-blocking); false when it cannot even start (the reason is logged).
  bool Connect(const Options& options);
  // Sends DISCONNECT when connected and closes the socket; onDisconnect follows in Loop (or at
  // once when there was no session).
  void Disconnect();
  bool IsConnected() const { return state_ == State::Connected; }
  bool IsIdle() const { return state_ == State::Idle; }

  // Each returns the packet id, or -1 when it could not be queued (not connected, bad topic).
  int Subscribe(const std::vector<std::string>& topics, int qos);
  int Unsubscribe(const std::vector<std::string>& topics);
  int Publish(const std::string& topic, const std::string& payload, int qos, bool retain,
              const std::vector<std::pair<std::string, std::string>>& userProperties = {});

  // Does the socket work that is ready now and runs the callbacks it produces.
  void Loop();

 private:
  enum class State { Idle, Connecting, Connected };
  struct Callbacks;
  friend struct Callbacks;
  void Lost(int reasonCode);

  mosquitto* mosq_ = nullptr;
  State state_ = State::Idle;
  std::string where_;  // host:port, for the log
  bool inLoop_ = false;
};

}  // namespace platform
