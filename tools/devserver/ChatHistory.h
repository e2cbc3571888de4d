#pragma once
// Keeps the last 100 messages of every chat channel and serves them through the broker: the relay
// hands it every message it published (ChatRelay), and it republishes the channel's history as
// one retained message on tavrin/history/<channel> (as the broker's service account), which the
// broker hands to every client that subscribes to it. Entries: {"sender": the sender's uid,
// "id": the relay's message id, "message": the body as the relay stamped it}. After a broker
// restart it publishes every history again. Runs on libmosquitto's own thread.
#include <deque>
#include <map>
#include <mutex>
#include <string>

struct mosquitto;

namespace devserver {

class ChatBroker;

class ChatHistory {
 public:
  static constexpr size_t kLength = 100;
  static constexpr size_t kMaxChannels = 1000;  // messages on further channels are not kept

  explicit ChatHistory(const ChatBroker& broker);
  ~ChatHistory();
  ChatHistory(const ChatHistory&) = delete;
  ChatHistory& operator=(const ChatHistory&) = delete;

  // Connects; waits (up to 5 s) until the connection stands. Throws std::runtime_error when it
  // cannot.
  void Start();
  void Stop();
  // Adds a message the relay published on `channel` and publishes the channel's history.
  void Keep(const std::string& channel, const std::string& sender, const std::string& id, const std::string& message);
  // Messages kept for `channel`.
  size_t Count(const std::string& channel) const;
  // Messages received in all, and whether the broker's connection stands (tests wait on them).
  size_t Received() const;
  bool Connected() const;
  // Every history is published as it stands now (none waits or is in flight).
  bool Settled() const;

 private:
  struct Entry {
    std::string sender;
    std::string id;
    std::string message;
  };
  struct Callbacks;
  friend struct Callbacks;
  // Publishes the channel's history unless a publish of it is in flight: then the channel stays
  // marked and is published again when that one is acknowledged, so the broker ends with the
  // latest and no queue of stale copies forms.
  void PublishHistory(const std::string& channel);

  const ChatBroker& broker_;
  mosquitto* mosq_ = nullptr;
  mutable std::mutex mutex_;
  std::map<std::string, std::deque<Entry>> channels_;
  size_t received_ = 0;
  bool connected_ = false;
  std::map<int, std::string> inFlight_;  // publish id -> channel
  std::map<std::string, bool> dirty_;    // channel -> published again once acknowledged
};

}  // namespace devserver
