#pragma once
// The server's side of the chat: players only submit (tavrin/submit/<uid>/chat/<channel> and
// tavrin/submit/<uid>/private/<target>, see ChatBroker), and the relay checks each submission and
// publishes what passes where the players read, as the broker's service account:
//
// * the channel is one of the server's own, the target of a private message is a uid;
// * the body is at most kMaxBodyBytes of UTF-8 holding the game's chat JSON (`msg` a string,
//   `chatType` a kind, `cmdData` null or a short list of strings), sent live, not retained (a
//   retained submission is refused and its retained copy cleared);
// * the sender is a signed-in player with a nickname (`Lookup`), within its rate: a bucket of
//   `burst` messages refilled at `ratePerSecond`, on the relay's clock.
//
// What passes is stamped with the sender's uid, nickname and rank from the server's records and
// the server's time over whatever the body claimed, gets the relay's message id (user property
// "mid") and is published at QoS 1, never retained; channel messages also go to the history
// keeper. What fails is dropped with a log line that names the sender and the reason only.
// Runs on libmosquitto's own thread.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

struct mosquitto;
struct mosquitto_message;

namespace devserver {

class ChatBroker;
class ChatHistory;

class ChatRelay {
 public:
  // The largest submission taken, and the largest message the relay publishes (a stamped body
  // with a long nickname); the client holds the same bounds.
  static constexpr size_t kMaxBodyBytes = 1024;
  static constexpr size_t kMaxStampedBytes = 2048;
  static constexpr size_t kMaxCmdData = 16;

  struct Identity {
    std::string nickname;
    int32_t rank = 0;
  };
  // The server's records of a player who may speak now; none: its submissions are refused.
  using Lookup = std::function<std::optional<Identity>(int32_t uid)>;
  struct Options {
    std::set<std::string> channels;
    double ratePerSecond = 1.0;
    double burst = 5.0;
  };

  ChatRelay(const ChatBroker& broker, ChatHistory& history, Lookup lookup, std::function<int64_t()> serverNow,
            Options options);
  ~ChatRelay();
  ChatRelay(const ChatRelay&) = delete;
  ChatRelay& operator=(const ChatRelay&) = delete;

  // Connects and subscribes; waits (up to 5 s) until the subscription stands. Throws
  // std::runtime_error when it cannot.
  void Start();
  void Stop();
  // The rate limit's clock in seconds (default: the machine's steady clock); tests step their own.
  void SetClock(std::function<double()> seconds);
  // Whether it is connected and reading the submissions (tests wait on it after a broker restart).
  bool Subscribed() const;
  // Submissions published and refused so far (tests wait on them).
  size_t Relayed() const;
  size_t Refused() const;
  // Whether the broker took every message it published (tests wait on it before a join, so that
  // what they sent before cannot arrive live after the join).
  bool Settled() const;

 private:
  struct Callbacks;
  friend struct Callbacks;
  struct Bucket {
    double tokens = 0;
    double at = 0;
  };
  void Handle(const mosquitto_message& message);
  // The stamped body, or none (with the reason) when the submission is refused.
  std::optional<std::string> Stamp(int32_t uid, const std::string& body, std::string& reason);
  bool TakeToken(int32_t uid);
  void Refuse(int32_t uid, const std::string& reason);

  const ChatBroker& broker_;
  ChatHistory& history_;
  Lookup lookup_;
  std::function<int64_t()> serverNow_;
  Options options_;
  mosquitto* mosq_ = nullptr;
  mutable std::mutex mutex_;
  std::function<double()> clock_;
  std::map<int32_t, Bucket> buckets_;
  std::map<int32_t, Bucket> logged_;  // refusals since the last log line of a sender, and its time
  std::string tag_;  // makes the message ids of this run unique
  uint64_t counter_ = 0;
  size_t relayed_ = 0;
  size_t refused_ = 0;
  std::set<int> inFlight_;  // ids of the publishes the broker has not confirmed yet
  bool subscribed_ = false;
};

}  // namespace devserver
