/*
 * Receives the messages that players submit, checks them, and publishes the accepted ones under
 * topics that other players read. Handle runs on the client's thread: it checks topic, size and
 * rate, lets Stamp rebuild the body from the server's own data, publishes the result and passes
 * channel messages to the history. Every refusal with a known sender goes through Refuse, which
 * counts it and limits the log. mutex_ guards the counters, buckets and pending ids; Refuse and
 * TakeToken lock it themselves, so Handle must not hold it when calling them.
 */
#include "tools/devserver/ChatRelay.h"

#include <mosquitto.h>
#include <mqtt_protocol.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <stdexcept>
#include <vector>

#include "base/Json.h"
#include "base/Log.h"
#include "base/Utf8.h"
#include "tools/devserver/BrokerServiceClient.h"
#include "tools/devserver/ChatBroker.h"
#include "tools/devserver/ChatHistory.h"
#include "tools/devserver/Util.h"

namespace devserver {
namespace {

using base::Json;

constexpr const char* kSubmitTopics = "tavrin/submit/#";
constexpr int kLastChatType = 20;

// A uid as the broker names the user: decimal digits of a positive 32-bit number.
std::optional<int32_t> ParseUid(const std::string& text) {
  // Ten digits cannot overflow the 64-bit sum, and 2147483648 is then refused by the check against
  // INT32_MAX. Refusing a leading zero rules out 0 and leaves one spelling per uid, so the text
  // can be used in topics as it came.
  if (text.empty() || text.size() > 10 || text[0] == '0') return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

// Splits at every slash and keeps empty levels: "a//b" gives "a", "" and "b", and a slash at the
// end gives an empty last level, which Handle refuses.
std::vector<std::string> Levels(const std::string& topic) {
  std::vector<std::string> levels;
  size_t start = 0;
  while (true) {
    size_t slash = topic.find('/', start);
    levels.push_back(topic.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) return levels;
    start = slash + 1;
  }
}

// Counts from an arbitrary point, so only differences between two readings mean anything.
double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

struct ChatRelay::Callbacks {
  static void Connect(mosquitto* mosq, void* self, int rc, int, const mosquitto_property*) {
    if (rc != 0) return;
    {
      auto* relay = static_cast<ChatRelay*>(self);
      std::lock_guard lock(relay->mutex_);
      // Publishes from before the new connection are no longer waited for; otherwise Settled could
      // stay false for good.
      relay->inFlight_.clear();
    }
    // Stored retained submissions are never sent to the relay; live ones keep their flag, so the
    // relay sees (and refuses) them; its own clearing publishes do not come back.
    const int options = MQTT_SUB_OPT_SEND_RETAIN_NEVER | MQTT_SUB_OPT_RETAIN_AS_PUBLISHED | MQTT_SUB_OPT_NO_LOCAL;
    // Done at every connection, since a reconnect starts a clean session without the earlier
    // subscription.
    mosquitto_subscribe_v5(mosq, nullptr, kSubmitTopics, 1, options, nullptr);
  }
  // Start waits for this answer and not just for the connection, because submissions reach the
  // relay only once it is subscribed.
  static void Subscribe(mosquitto*, void* self, int, int, const int*, const mosquitto_property*) {
    auto* relay = static_cast<ChatRelay*>(self);
    std::lock_guard lock(relay->mutex_);
    relay->subscribed_ = true;
  }
  static void Disconnect(mosquitto*, void* self, int, const mosquitto_property*) {
    auto* relay = static_cast<ChatRelay*>(self);
    std::lock_guard lock(relay->mutex_);
    relay->subscribed_ = false;
  }
  static void Message(mosquitto*, void* self, const mosquitto_message* m, const mosquitto_property*) {
    if (m && m->topic) static_cast<ChatRelay*>(self)->Handle(*m);
  }
  static void Publish(mosquitto*, void* self, int mid, int, const mosquitto_property*) {
    auto* relay = static_cast<ChatRelay*>(self);
    std::lock_guard lock(relay->mutex_);
    relay->inFlight_.erase(mid);
  }
};

ChatRelay::ChatRelay(const ChatBroker& broker, ChatHistory& history, Lookup lookup,
                     std::function<int64_t()> serverNow, Options options)
    : broker_(broker),
      history_(history),
      lookup_(std::move(lookup)),
      serverNow_(std::move(serverNow)),
      options_(std::move(options)),
      clock_(SteadySeconds),
      tag_(RandomHex(6)) {}

ChatRelay::~ChatRelay() { Stop(); }

void ChatRelay::Start() {
  if (mosq_) return;
  BrokerServiceClient::Open(
      mosq_, broker_, this, "chat relay",
      [](mosquitto* mosq) {
        mosquitto_connect_v5_callback_set(mosq, &Callbacks::Connect);
        mosquitto_subscribe_v5_callback_set(mosq, &Callbacks::Subscribe);
        mosquitto_message_v5_callback_set(mosq, &Callbacks::Message);
        mosquitto_disconnect_v5_callback_set(mosq, &Callbacks::Disconnect);
        mosquitto_publish_v5_callback_set(mosq, &Callbacks::Publish);
      },
      [this] {
        std::lock_guard lock(mutex_);
        return subscribed_;
      });
}

void ChatRelay::Stop() {
  if (!mosq_) return;
  // Closed before the mutex is taken, because Close waits for the client's thread and a callback
  // there may be waiting for the mutex.
  BrokerServiceClient::Close(mosq_);
  std::lock_guard lock(mutex_);
  subscribed_ = false;
}

void ChatRelay::SetClock(std::function<double()> seconds) {
  std::lock_guard lock(mutex_);
  clock_ = std::move(seconds);
  // Times taken from the old clock cannot be compared with the new one, so every sender starts
  // again with a full bucket.
  buckets_.clear();
}

bool ChatRelay::Subscribed() const {
  std::lock_guard lock(mutex_);
  return subscribed_;
}

size_t ChatRelay::Relayed() const {
  std::lock_guard lock(mutex_);
  return relayed_;
}

size_t ChatRelay::Refused() const {
  std::lock_guard lock(mutex_);
  return refused_;
}

// True when the broker has acknowledged every relayed message, not when readers have received
// them.
bool ChatRelay::Settled() const {
  std::lock_guard lock(mutex_);
  return inFlight_.empty();
}

void ChatRelay::Refuse(int32_t uid, const std::string& reason) {
  size_t quiet = 0;
  {
    std::lock_guard lock(mutex_);
    ++refused_;
    // A flood gets a line a second, not one per message.
    Bucket& logged = logged_[uid];
    const double now = clock_();
    // Here tokens counts the refusals since the last logged line, that line's own included, and at
    // is its time. Refusals at 0.0, 0.2, 0.5 and 1.1 s log the first, count the next two silently,
    // and log the fourth with "and 2 more before".
    if (logged.tokens > 0 && now - logged.at < 1.0) {
      ++logged.tokens;
      return;
    }
    quiet = logged.tokens > 0 ? static_cast<size_t>(logged.tokens) - 1 : 0;
    logged = Bucket{1, now};
  }
  base::Log::Warning("chat relay: refused a message of " + std::to_string(uid) + ": " + reason +
                     (quiet > 0 ? " (and " + std::to_string(quiet) + " more before)" : ""));
}

// A token bucket per sender, filled according to the time passed when a message comes, so no timer
// is needed. With a burst of 5 and 2 tokens a second, an emptied bucket holds 3 after 1.5 s and
// never more than 5.
bool ChatRelay::TakeToken(int32_t uid) {
  std::lock_guard lock(mutex_);
  const double now = clock_();
  auto [it, fresh] = buckets_.try_emplace(uid, Bucket{options_.burst, now});
  Bucket& bucket = it->second;
  if (!fresh) {
    // A clock that steps back adds nothing and takes nothing away. Fractions are kept, so frequent
    // attempts do not slow the refill.
    bucket.tokens = std::min(options_.burst, bucket.tokens + std::max(0.0, now - bucket.at) * options_.ratePerSecond);
    bucket.at = now;
  }
  if (bucket.tokens < 1.0) return false;
  bucket.tokens -= 1.0;
  return true;
}

void ChatRelay::Handle(const mosquitto_message& m) {
  // tavrin/submit/<uid>/chat/<channel> or tavrin/submit/<uid>/private/<target>; the broker lets
  // only <uid> itself publish there.
  const std::vector<std::string> levels = Levels(m.topic);
  // Without a valid uid there is no sender to count a refusal against, so these two cases are
  // dropped silently.
  if (levels.size() < 3) return;
  const std::optional<int32_t> uid = ParseUid(levels[2]);
  if (!uid) return;
  const bool empty = !m.payload || m.payloadlen <= 0;
  if (m.retain) {
    // Nobody may pin a message: the stored copy goes at once.
    if (!empty) {
      // An empty retained message makes the broker delete the stored one. It is sent whatever the
      // rest of the topic looks like, as that is checked only afterwards.
      mosquitto_publish_v5(mosq_, nullptr, m.topic, 0, nullptr, 1, true, nullptr);
      Refuse(*uid, "retained");
    }
    return;
  }
  if (levels.size() != 5 || levels[4].empty()) return Refuse(*uid, "not a submission topic");
  const bool isPrivate = levels[3] == "private";
  if (!isPrivate && levels[3] != "chat") return Refuse(*uid, "not a submission topic");
  std::optional<int32_t> target;
  if (isPrivate) {
    // The target must be a well-formed uid, but whether that player exists or is connected is not
    // checked.
    target = ParseUid(levels[4]);
    if (!target) return Refuse(*uid, "no such player");
  } else if (!options_.channels.contains(levels[4])) {
    return Refuse(*uid, "no such channel");
  }
  if (empty) return Refuse(*uid, "empty");
  // Checked before the body is copied or parsed, so an oversized message costs little.
  if (static_cast<size_t>(m.payloadlen) > kMaxBodyBytes) {
    return Refuse(*uid, std::to_string(m.payloadlen) + " bytes, beyond " + std::to_string(kMaxBodyBytes));
  }
  const std::string body(static_cast<const char*>(m.payload), static_cast<size_t>(m.payloadlen));
  // (The rate is checked first, so that a flood costs no look-ups.)
  if (!TakeToken(*uid)) return Refuse(*uid, "too many messages");
  std::string reason;
  // The token is already spent at this point, so a sender of malformed bodies runs into the rate
  // limit as well.
  std::optional<std::string> stamped = Stamp(*uid, body, reason);
  if (!stamped) return Refuse(*uid, reason);

  std::string id;
  {
    std::lock_guard lock(mutex_);
    id = tag_ + "-" + std::to_string(++counter_);
  }
  const std::string sender = std::to_string(*uid);
  // The sender's uid ends the topic: uid 7 writing to channel "world" gives tavrin/chat/world/7,
  // and writing to player 9 gives tavrin/private/9/7.
  const std::string topic = isPrivate ? "tavrin/private/" + levels[4] + "/" + sender : "tavrin/chat/" + levels[4] + "/" + sender;
  mosquitto_property* props = nullptr;
  mosquitto_property_add_string_pair(&props, MQTT_PROP_USER_PROPERTY, "mid", id.c_str());
  // Published from the client's own thread, which also takes the broker's answers: the id is kept
  // before the answer can come.
  int mid = 0;
  const int rc = mosquitto_publish_v5(mosq_, &mid, topic.c_str(), static_cast<int>(stamped->size()), stamped->data(), 1,
                                      false, props);
  // The publish call does not take over the property list, so it is freed here whether or not
  // publishing worked.
  mosquitto_property_free_all(&props);
  if (rc != MOSQ_ERR_SUCCESS) return Refuse(*uid, std::string("not published: ") + mosquitto_strerror(rc));
  {
    std::lock_guard lock(mutex_);
    ++relayed_;
    inFlight_.insert(mid);
  }
  // Private messages are never kept. The history gets the stamped text and the same id that went
  // out as "mid", so a reader can match the two copies.
  if (!isPrivate) history_.Keep(levels[4], sender, id, *stamped);
}

// Builds the outgoing message from scratch instead of editing the player's. Only msg, chatType and
// cmdData are taken over, each checked; name, uid, rank and time come from the server, so a
// player's own "nick" or "uid" field has no effect. Every path that returns nothing sets reason
// first.
std::optional<std::string> ChatRelay::Stamp(int32_t uid, const std::string& body, std::string& reason) {
  if (!base::IsValidUtf8(body)) {
    reason = "not UTF-8";
    return std::nullopt;
  }
  std::string error;
  auto json = base::ParseJson(body, &error);
  if (!json || !json->is_object()) {
    reason = "not a chat message";
    return std::nullopt;
  }
  // Returns a pointer into json, or null when the key is missing, so the results are valid only as
  // long as json is.
  auto field = [&](const char* key) -> const Json* {
    auto it = json->find(key);
    return it == json->end() ? nullptr : &*it;
  };
  const Json* msg = field("msg");
  const Json* kind = field("chatType");
  const Json* cmdData = field("cmdData");
  if (!msg || !msg->is_string()) {
    reason = "no text";
    return std::nullopt;
  }
  // A missing chatType counts as 0. The values 0 to 20 pass; 21 or a negative number is refused.
  const std::optional<int64_t> chatType = kind ? base::GetInt64(*kind) : std::optional<int64_t>(0);
  if (!chatType || *chatType < 0 || *chatType > kLastChatType) {
    reason = "not a message kind";
    return std::nullopt;
  }
  Json data = nullptr;
  if (cmdData && !cmdData->is_null()) {
    // The loop stops at the first element that is not a string. A missing or null cmdData skips
    // all this and goes out as null.
    bool strings = cmdData->is_array() && cmdData->size() <= kMaxCmdData;
    for (size_t i = 0; strings && i < cmdData->size(); ++i) strings = (*cmdData)[i].is_string();
    if (!strings) {
      reason = "cmdData is not a short list of texts";
      return std::nullopt;
    }
    data = *cmdData;
  }
  // Looked up for each message, so a changed nickname or rank shows at once. Without a lookup
  // function every message is refused.
  const std::optional<Identity> who = lookup_ ? lookup_(uid) : std::nullopt;
  if (!who || who->nickname.empty()) {
    reason = "not signed in with a nickname";
    return std::nullopt;
  }
  Json out = Json::object();
  out["nick"] = who->nickname;
  out["uid"] = uid;
  out["rank"] = who->rank;
  out["msg"] = *msg;
  out["time"] = serverNow_ ? serverNow_() : 0;
  out["chatType"] = *chatType;
  out["cmdData"] = std::move(data);
  std::string text = base::WriteJson(out);
  // The body was measured on arrival, but the added fields and the escaping of the new JSON can
  // make the text longer, so the result is measured again.
  if (text.size() > kMaxStampedBytes) {
    reason = "too long once stamped";
    return std::nullopt;
  }
  return text;
}

}  // namespace devserver
