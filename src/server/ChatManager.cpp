/*
 * Moves chat messages between an MQTT client and the game's listeners, driven frame by frame from
 * Update. ConnectServer starts a coroutine that waits for a player and then builds the client;
 * that client's connection and message callbacks set flags and fill queues, which Update works off
 * once Loop has returned. Incoming payloads pass checks and duplicate removal before they are
 * queued, and become ChatData when the queues are flushed. Outgoing messages all go through
 * Publish, which limits their size and numbers them. Joined channels outlive a lost connection, so
 * OnConnected can subscribe to them again on the next one.
 */
#include "server/ChatManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>

#include "base/Json.h"
#include "base/Log.h"
#include "base/Utf8.h"
#include "data/DataManager.h"
#include "data/records/UserData.h"
#include "engine/Engine.h"
#include "platform/DeploymentSettings.h"
#include "platform/MqttClient.h"
#include "server/NetworkManager.h"

namespace {

// Each prefix ends in a slash, because SplitTwo and the history branch take what follows it as the
// first topic level.
constexpr const char* kChatPrefix = "tavrin/chat/";
constexpr const char* kPrivatePrefix = "tavrin/private/";
constexpr const char* kHistoryPrefix = "tavrin/history/";
constexpr const char* kSubmitPrefix = "tavrin/submit/";
constexpr const char* kMessageIdProperty = "mid";
constexpr size_t kSeenPerChannel = 500;
constexpr size_t kPrivateHistory = 100;

// Twelve hex digits taken from the low 48 bits of one 64-bit draw, four bits at a time. The
// generator is seeded once per process, so successive calls continue one sequence.
std::string RandomTag() {
  static std::mt19937_64 random{std::random_device{}()};
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string tag;
  uint64_t bits = random();
  for (int i = 0; i < 12; ++i, bits >>= 4) tag += kDigits[bits & 15];
  return tag;
}

// Splits "<prefix><a>/<b>" into a and b (each one non-empty topic level).
bool SplitTwo(const std::string& topic, const std::string& prefix, std::string& a, std::string& b) {
  if (!topic.starts_with(prefix)) return false;
  size_t slash = topic.find('/', prefix.size());
  // Exactly one slash may follow the prefix: "tavrin/chat/PUBLIC/42" gives "PUBLIC" and "42",
  // while "tavrin/chat/PUBLIC" and "tavrin/chat/PUBLIC/42/x" are refused.
  if (slash == std::string::npos || topic.find('/', slash + 1) != std::string::npos) return false;
  a = topic.substr(prefix.size(), slash - prefix.size());
  b = topic.substr(slash + 1);
  return !a.empty() && !b.empty();
}

// The message, and whether the relay stamped it (its body names the topic's sender).
std::optional<std::pair<ChatMessage, bool>> Parse(const std::string& text, const std::string& sender,
                                                  const std::string& where) {
  ChatMessage message;
  std::string error;
  if (!base::FromJsonText(text, message, &error)) {
    base::Log::Error("ChatManager: skipped a message of " + sender + " on " + where + " that does not parse: " + error);
    return std::nullopt;
  }
  // The broker vouches for the topic's id; whatever the body claims does not count.
  int64_t uid = 0;
  // stoll throws for text that does not start with a number and for one out of range; uid then
  // stays 0, which means no known sender.
  try {
    uid = std::stoll(sender);
  } catch (const std::exception&) {
  }
  // An id beyond 32 bits becomes 0 instead of wrapping into some other player's id: "2147483648"
  // yields 0, and 0 can never count as stamped.
  const int32_t topicUid = uid >= 0 && uid <= INT32_MAX ? static_cast<int32_t>(uid) : 0;
  // The comparison has to come before the next line overwrites the body's uid. With topic sender
  // "42" and a body that says 7, the result is uid 42 and not stamped.
  const bool stamped = topicUid != 0 && message.uid == topicUid;
  message.uid = topicUid;
  return std::pair{std::move(message), stamped};
}

}  // namespace

// The tag is drawn once per manager and starts every message id it sends. The counter begins at
// zero in each manager, so the tag is what tells their ids apart.
ChatManager::ChatManager() : appId(platform::DeploymentSettings::Get("chat_app_id")), sessionTag_(RandomTag()) {}

// Defined here because the header only forward-declares MqttClient, and destroying the unique_ptr
// members needs the complete type.
ChatManager::~ChatManager() = default;

// Unscaled time keeps the retry delays in real seconds when the game slows or stops its own clock.
// Without an engine the time stands at 0.
double ChatManager::Now() const {
  const engine::Engine* engine = GetEngine();
  return engine ? engine->GetClock().UnscaledTime() : 0.0;
}

// Read afresh at each call, so a reconnect picks up the uid and password of the latest sign-in.
std::optional<ChatManager::Player> ChatManager::CurrentPlayer() const {
  const UserData* user = DataManager::User();
  const NetworkManager* network = NetworkManager::Instance();
  if (!DataManager::IsDataLoaded() || !user || user->nickName.empty() || !network) return std::nullopt;
  return Player{network->UID(), network->ChatPassword(), user->nickName, user->rank};
}

// Gives "0" when there is no current player, so the topics built from it still have a non-empty
// level.
std::string ChatManager::OwnId() const {
  auto player = CurrentPlayer();
  return std::to_string(player ? player->uid : 0);
}

bool ChatManager::IsValidChannelName(const std::string& channelName) {
  if (channelName.empty() || channelName.size() > 100) return false;
  // The explicit length of 4 keeps the NUL in the set; a plain C string would end before it. A
  // slash would add a topic level, and "+" and "#" are MQTT wildcards.
  return channelName.find_first_of(std::string("/+#\0", 4)) == std::string::npos;
}

// ---- connection -----------------------------------------------------------------------------------

void ChatManager::ConnectServer() {
  if (connectedState) return;
  // Set before the coroutine starts, since ConnectSequence gives up after its wait if this is
  // false.
  menualyConnected = true;
  // The new run number makes any sequence still waiting stale. If two calls come before the
  // player's data is loaded, runs 1 and 2 both wake, but run 1 finds connectRun_ at 2 and ends.
  StartCoroutine(ConnectSequence(++connectRun_));
}

engine::Task ChatManager::ConnectSequence(uint64_t run) {
  // The player's data loaded and a nickname set: a player without one never chats.
  co_await engine::WaitUntil{[this] { return CurrentPlayer().has_value(); }};
  // A later ConnectServer (or a disconnect) has taken over.
  if (run != connectRun_ || !menualyConnected) co_return;
  CreateClient();
}

void ChatManager::CreateClient() {
  // Replacing the client drops the old connection; nothing of it reaches the listeners. It is
  // destroyed in the next frame, as this may run inside one of its own callbacks.
  if (chatClient) {
    // The callbacks go first, so that nothing the old client reports while disconnecting can set
    // lostEvent_ and start a retry against its successor.
    chatClient->onConnect = nullptr;
    chatClient->onDisconnect = nullptr;
    chatClient->onMessage = nullptr;
    chatClient->onSubscribe = nullptr;
    chatClient->onPublish = nullptr;
    chatClient->Disconnect();
    retired_.push_back(std::move(chatClient));
  }
  // Everything tied to the old connection is forgotten. The pending maps are keyed by ids the old
  // client returned, and a leftover entry could be matched to an answer for the new one.
  // subscribedChannels and seen_ stay: the first lists what to rejoin, the second stops refetched
  // history from being shown again.
  connectedState = false;
  connectedEvent_ = lostEvent_ = false;
  pendingSubscriptions_.clear();
  pendingPublishes_.clear();
  historyWanted_.clear();
  chatClient = std::make_unique<platform::MqttClient>();
  platform::MqttClient* client = chatClient.get();
  // Only a flag is set here, because OnConnected invokes listeners, and these could replace the
  // client while its Loop is still running.
  client->onConnect = [this](int reasonCode) {
    if (reasonCode == platform::MqttClient::kSuccess) {
      connectedEvent_ = true;
    } else {
      DebugReturn(DebugLevel::ERROR, "the chat broker refused the connection (" + std::to_string(reasonCode) + ")");
    }
  };
  client->onDisconnect = [this](int) { lostEvent_ = true; };
  client->onMessage = [this](const platform::MqttClient::Message& m) {
    ReceiveMessage(m.topic, m.payload, m.retained, m.userProperties);
  };
  client->onSubscribe = [this](int mid, const std::vector<int>& codes) { OnSubscribeAnswer(mid, codes); };
  client->onPublish = [this](int mid, int reasonCode) {
    auto it = pendingPublishes_.find(mid);
    if (it == pendingPublishes_.end()) return;
    // Codes below kFailureFirst count as accepted. Either way the entry is removed, so the map
    // holds just the messages still waiting for an answer.
    if (reasonCode >= platform::MqttClient::kFailureFirst) {
      DebugReturn(DebugLevel::ERROR, "the chat broker refused a message on " + it->second + " (" +
                                         std::to_string(reasonCode) + ")");
    }
    pendingPublishes_.erase(it);
  };
  ConnectClient();
}

// Serves both the first attempt and the retries, which reuse the same client object. Failing to
// start ends in lostEvent_, so Update schedules the next attempt with the usual growing delay.
void ChatManager::ConnectClient() {
  if (!chatClient) return;
  platform::MqttClient::Options options;
  options.host = platform::DeploymentSettings::Get("chat_host");
  if (options.host.empty()) options.host = "127.0.0.1";
  options.port = platform::DeploymentSettings::GetPort("chat_port", 1883);
  auto player = CurrentPlayer();
  if (!player) {
    lostEvent_ = true;  // signed out meanwhile: try again later
    return;
  }
  options.username = std::to_string(player->uid);
  options.password = player->password;
  // One id per connection: the broker would drop an older session under the same id.
  options.clientId = "tavrin-" + options.username + "-" + RandomTag();
  // Cleared before connecting; otherwise Update would find the old time already past and connect
  // again in every frame while this attempt is under way.
  retryAt_ = -1.0;
  if (!chatClient->Connect(options)) lostEvent_ = true;
}

// A deliberate disconnect must not lead to a retry, so the callback is removed first and the wish
// to be connected is withdrawn. Raising connectRun_ also stops a sequence still waiting for the
// player. The channel list is emptied, so a later connection starts from the default channels.
void ChatManager::DisconnectServer() {
  if (chatClient) {
    chatClient->onDisconnect = nullptr;
    chatClient->Disconnect();
  }
  ++connectRun_;
  menualyConnected = false;
  connectedState = false;
  retryAt_ = -1.0;
  subscribedChannels.clear();
}

// With retryAt_ at 12.0 and the clock at 10.5 this gives 1.5; an attempt already due gives 0, not
// a negative number.
double ChatManager::RetryInSeconds() const { return retryAt_ < 0 ? 0.0 : std::max(0.0, retryAt_ - Now()); }

void ChatManager::Update() {
  // Retired clients are destroyed here, before Loop, when none of their callbacks can be on the
  // stack.
  retired_.clear();
  if (!chatClient) return;
  chatClient->Loop();
  // The flag is cleared before the handler runs, so an event raised during the handler is kept for
  // the next frame.
  if (connectedEvent_) {
    connectedEvent_ = false;
    OnConnected();
  }
  FlushIncoming();
  // Handled after the flush, so messages that came in the same Loop as the loss are still
  // delivered first. If a connection opened and dropped within one Loop, this order leaves
  // connectedState false.
  if (lostEvent_) {
    lostEvent_ = false;
    OnDisconnected();
  }
  if (retryAt_ >= 0 && Now() >= retryAt_ && menualyConnected) ConnectClient();
}

// Pausing drops the connection but keeps menualyConnected and subscribedChannels, so resuming
// builds a new client and OnConnected rejoins the same channels.
void ChatManager::OnApplicationPause(bool paused) {
  if (paused) {
    if (chatClient) {
      chatClient->onDisconnect = nullptr;
      chatClient->Disconnect();
      retired_.push_back(std::move(chatClient));
    }
    connectedState = false;
    retryAt_ = -1.0;
  } else if (menualyConnected) {
    StartCoroutine(ConnectSequence(++connectRun_));
  }
}

void ChatManager::OnDestroy() {
  if (chatClient) {
    chatClient->onDisconnect = nullptr;
    chatClient->Disconnect();
    // Destroyed at once rather than retired, as no later Update would empty the list. The client's
    // callbacks hold this object's pointer, so it has to go while the manager still exists.
    chatClient.reset();
  }
  retired_.clear();
  OnGetPublicMessage.RemoveAll();
  OnGetPrivateMessage.RemoveAll();
  SceneSingleton<ChatManager>::OnDestroy();
}

void ChatManager::OnConnected() {
  // A successful connection resets the backoff, so the next loss is retried after the first delay
  // again.
  retryDelay_ = kFirstRetrySeconds;
  for (const std::string& channel : defaultChannels) Subscribe(channel, historyLengthToFetch);
  // Channels joined earlier are subscribed again, since each connection has a new client id and
  // the broker holds no subscriptions for it. The default channels also end up in this list once
  // joined, hence the check that keeps them from being requested twice.
  for (const std::string& channel : std::vector<std::string>(subscribedChannels)) {
    if (std::find(defaultChannels.begin(), defaultChannels.end(), channel) == defaultChannels.end()) {
      Subscribe(channel, historyLengthToFetch);
    }
  }
  // The wildcard stands for the sender's uid. The returned id is not recorded, so
  // OnSubscribeAnswer ignores the answer to this request.
  if (chatClient) chatClient->Subscribe({kPrivatePrefix + OwnId() + "/+"}, 1);
  connectedState = true;
  base::Log::Info("ChatManager: connected");
  OnConnectedCallback.Invoke();
}

void ChatManager::OnDisconnected() {
  if (menualyConnected) {
    base::Log::Warning("ChatManager: the chat connection is lost; retrying in " + std::to_string(retryDelay_) + " s");
    // The wait uses the current delay, which is doubled afterwards: 1, 2, 4, 8, 16, then 30,
    // because 32 is capped at kMaxRetrySeconds.
    retryAt_ = Now() + retryDelay_;
    retryDelay_ = std::min(retryDelay_ * 2.0f, kMaxRetrySeconds);
  }
  connectedState = false;
}

// ---- channels -------------------------------------------------------------------------------------

void ChatManager::Subscribe(const std::string& channel, int historyCount) {
  if (!chatClient) return;
  if (!IsValidChannelName(channel)) {
    DebugReturn(DebugLevel::ERROR, "not a channel name: \"" + channel + "\"");
    return;
  }
  // The order of the two filters matters: OnSubscribeAnswer reads the first reason code as the
  // channel's and the second as the history's.
  int mid = chatClient->Subscribe({kChatPrefix + channel + "/+", kHistoryPrefix + channel}, 1);
  if (mid < 0) return;
  // A negative count is taken as 0, which means joining without history.
  pendingSubscriptions_[mid] = {channel, std::max(0, historyCount)};
}

void ChatManager::JoinChannel(const std::string& channelName, int maxCount,
                              std::function<void(const std::string&)> callback) {
  // Stored before the request goes out, so the answer finds it. While one callback waits for a
  // channel, a later one for the same channel is dropped.
  if (callback && !subscribedCallback.contains(channelName)) subscribedCallback[channelName] = std::move(callback);
  // A maxCount of -1 stands for historyLengthToFetch.
  Subscribe(channelName, maxCount == -1 ? historyLengthToFetch : maxCount);
}

void ChatManager::LeaveChannel(const std::string& channelName) {
  if (!chatClient || !IsValidChannelName(channelName)) return;
  chatClient->Unsubscribe({kChatPrefix + channelName + "/+"});
  // A history that arrives after leaving is then ignored, because ReceiveHistory finds no entry
  // for it.
  historyWanted_.erase(channelName);
  // The channel is left locally without waiting for the broker; messages still on their way are
  // dropped by ReceiveMessage.
  OnUnsubscribed({channelName});
}

bool ChatManager::IsStayingChannel(const std::string& channelName) const {
  // The connection is checked too, because subscribedChannels keeps its entries while a lost
  // connection is being retried.
  return chatClient && connectedState &&
         std::find(subscribedChannels.begin(), subscribedChannels.end(), channelName) != subscribedChannels.end();
}

void ChatManager::OnSubscribeAnswer(int mid, const std::vector<int>& reasonCodes) {
  auto it = pendingSubscriptions_.find(mid);
  if (it == pendingSubscriptions_.end()) return;
  PendingSubscription pending = it->second;
  pendingSubscriptions_.erase(it);
  const bool joined = !reasonCodes.empty() && reasonCodes[0] < platform::MqttClient::kFailureFirst;
  const bool historyGranted = reasonCodes.size() > 1 && reasonCodes[1] < platform::MqttClient::kFailureFirst;
  // ReceiveHistory accepts a history only for a channel with an entry here, so a count of 0
  // delivers none.
  if (joined && historyGranted && pending.historyCount > 0) historyWanted_[pending.channel] = pending.historyCount;
  if (joined && !historyGranted && chatClient) chatClient->Unsubscribe({kHistoryPrefix + pending.channel});
  OnSubscribed({pending.channel}, {joined});
}

void ChatManager::OnSubscribed(const std::vector<std::string>& channels, const std::vector<bool>& results) {
  for (size_t i = 0; i < channels.size(); ++i) {
    const std::string& channel = channels[i];
    // A missing result counts as a refusal. The waiting callback is discarded without being
    // called, and the remaining channels are still handled.
    if (i >= results.size() || !results[i]) {
      DebugReturn(DebugLevel::ERROR, "the chat broker refused the channel " + channel);
      subscribedCallback.erase(channel);
      continue;
    }
    if (std::find(subscribedChannels.begin(), subscribedChannels.end(), channel) == subscribedChannels.end()) {
      subscribedChannels.push_back(channel);
    }
    auto it = subscribedCallback.find(channel);
    if (it != subscribedCallback.end()) {
      // Each callback runs once. It is taken out of the map before the call, so it may itself join
      // the same channel and register a new callback without that one being erased.
      auto callback = std::move(it->second);
      subscribedCallback.erase(it);
      if (callback) callback(channel);
    }
  }
}

void ChatManager::OnUnsubscribed(const std::vector<std::string>& channels) {
  for (const std::string& channel : channels) {
    subscribedChannels.erase(std::remove(subscribedChannels.begin(), subscribedChannels.end(), channel),
                             subscribedChannels.end());
    subscribedCallback.erase(channel);
  }
}

// ---- receiving ------------------------------------------------------------------------------------

bool ChatManager::FirstSight(const std::string& channel, const std::string& sender, const std::string& id) {
  if (id.empty()) return true;  // a peer without message ids: nothing to compare
  Seen& seen = seen_[channel];
  // The sender is part of the key, so equal ids from two senders do not hide each other.
  std::string key = sender + "/" + id;
  if (!seen.keys.insert(key).second) return false;
  seen.order.push_back(std::move(key));
  // The set answers lookups and the queue remembers age; both hold the same keys. The 501st
  // message on a channel pushes out the oldest, which would then count as new if it came again.
  if (seen.order.size() > kSeenPerChannel) {
    seen.keys.erase(seen.order.front());
    seen.order.pop_front();
  }
  return true;
}

// The first problem found is the one logged, and size is checked before the UTF-8 scan, so an
// oversized payload is not scanned. As an empty id is refused here, FirstSight meets one only in
// history entries.
bool ChatManager::Acceptable(const std::string& where, const std::string& payload, const std::string& id,
                             bool retained) {
  // Only the relay publishes where players read, live, with its id: anything else is not its.
  std::string problem = retained                            ? "it came retained"
                        : id.empty()                        ? "it carries no message id"
                        : payload.size() > kMaxMessageBytes ? std::to_string(payload.size()) + " bytes"
                        : !base::IsValidUtf8(payload)       ? "it is not UTF-8"
                                                            : "";
  if (problem.empty()) return true;
  DebugReturn(DebugLevel::ERROR, "skipped a message on " + where + ": " + problem);
  return false;
}

void ChatManager::ReceiveMessage(const std::string& topic, const std::string& payload, bool retained,
                                 const std::vector<std::pair<std::string, std::string>>& userProperties) {
  std::string id;
  for (const auto& [name, value] : userProperties) {
    // If the property occurs more than once, the last value counts.
    if (name == kMessageIdProperty) id = value;
  }
  std::string a, b;
  if (topic.starts_with(kHistoryPrefix)) {
    if (payload.size() > kMaxHistoryBytes) {
      DebugReturn(DebugLevel::ERROR, "skipped the history of a channel: " + std::to_string(payload.size()) + " bytes");
      return;
    }
    ReceiveHistory(topic.substr(std::string(kHistoryPrefix).size()), payload);
  } else if (SplitTwo(topic, kChatPrefix, a, b)) {
    if (!Acceptable(a, payload, id, retained)) return;
    // The broker sends what it relayed before it took a leave; a new join's answer comes after
    // all of it. Until that answer the channel is not the player's: its messages are dropped.
    if (std::find(subscribedChannels.begin(), subscribedChannels.end(), a) == subscribedChannels.end()) return;
    // Live messages come after the retained history on this connection: none came, so there is
    // none to wait for.
    if (historyWanted_.erase(a) && chatClient) chatClient->Unsubscribe({kHistoryPrefix + a});
    // Remembered only after the membership check above: a message dropped before the join is not
    // marked as seen, so the history can still deliver it.
    if (FirstSight(a, b, id)) incoming_.push_back({a, {b, payload}});
  } else if (SplitTwo(topic, kPrivatePrefix, a, b)) {
    if (!Acceptable("a private channel", payload, id, retained)) return;
    const std::string self = OwnId();
    // Ordering the two ids gives a conversation one name whichever side is writing. They are
    // compared as text, so "9" and "10" give "10:9".
    const std::string channel = std::min(self, b) + ":" + std::max(self, b);
    if (!FirstSight(channel, b, id)) return;
    auto& held = privateChannels_[channel];
    held.emplace_back(b, payload);
    // The oldest message goes once a conversation holds more than kPrivateHistory.
    if (held.size() > kPrivateHistory) held.erase(held.begin());
    incomingPrivate_.push_back({b, payload, channel});
  }
}

void ChatManager::ReceiveHistory(const std::string& channel, const std::string& payload) {
  auto wanted = historyWanted_.find(channel);
  if (wanted == historyWanted_.end()) return;  // not asked for, or delivered already
  const size_t count = static_cast<size_t>(wanted->second);
  // The entry is removed before parsing, so each join takes at most one history, even one that
  // turns out unreadable. The count was copied first because erasing invalidates the iterator.
  historyWanted_.erase(wanted);
  if (chatClient) chatClient->Unsubscribe({kHistoryPrefix + channel});
  auto json = base::ParseJson(payload);
  if (!json || !json->is_array()) {
    DebugReturn(DebugLevel::ERROR, "the history of " + channel + " does not parse");
    return;
  }
  // Of 100 entries with 20 wanted, reading starts at index 80; with only 5 it starts at 0. The
  // comparison also prevents the unsigned subtraction from wrapping.
  const size_t first = json->size() > count ? json->size() - count : 0;
  for (size_t i = first; i < json->size(); ++i) {
    const base::Json& entry = (*json)[i];
    if (!entry.is_object()) continue;
    auto sender = entry.contains("sender") ? base::GetString(entry["sender"]) : std::nullopt;
    auto id = entry.contains("id") ? base::GetString(entry["id"]) : std::nullopt;
    auto message = entry.contains("message") ? base::GetString(entry["message"]) : std::nullopt;
    // A skipped entry is not replaced by an older one, so fewer than the wanted number may be
    // delivered.
    if (!sender || !message || message->size() > kMaxMessageBytes || !base::IsValidUtf8(*message)) continue;
    if (FirstSight(channel, *sender, id.value_or(""))) incoming_.push_back({channel, {*sender, *message}});
  }
}

void ChatManager::FlushIncoming() {
  // Both queues are moved into locals before any listener runs, so what a listener causes to be
  // queued cannot disturb the loops and waits for the next flush.
  auto privates = std::move(incomingPrivate_);
  incomingPrivate_.clear();
  for (const auto& [sender, payload, channel] : privates) OnPrivateMessage(sender, payload, channel);
  if (incoming_.empty()) return;
  auto batch = std::move(incoming_);
  incoming_.clear();
  // One call per run of messages of one channel, in order of arrival.
  size_t i = 0;
  while (i < batch.size()) {
    const std::string channel = batch[i].first;
    std::vector<std::string> senders, messages;
    // The inner loop takes at least one message each time, so the outer one always advances.
    // Messages for channels A, A, B, A lead to three calls, with 2, 1 and 1 messages.
    for (; i < batch.size() && batch[i].first == channel; ++i) {
      senders.push_back(batch[i].second.first);
      messages.push_back(batch[i].second.second);
    }
    OnGetMessages(channel, senders, messages);
  }
}

void ChatManager::OnGetMessages(const std::string& channelName, const std::vector<std::string>& senders,
                                const std::vector<std::string>& messages) {
  if (messages.empty() || channelName.empty()) return;
  std::vector<ChatData> list;
  // Stops at the shorter of the two lists, as each message needs its sender.
  for (size_t i = 0; i < messages.size() && i < senders.size(); ++i) {
    if (auto message = Parse(messages[i], senders[i], channelName)) {
      list.push_back(ChatData{channelName, senders[i], std::move(message->first), message->second});
    }
  }
  if (!list.empty()) OnGetPublicMessage.Invoke(channelName, list);
}

void ChatManager::OnPrivateMessage(const std::string& sender, const std::string& message,
                                   const std::string& channelName) {
  (void)sender;
  (void)message;
  auto it = privateChannels_.find(channelName);
  if (it == privateChannels_.end()) return;
  std::vector<ChatData> list;
  // Listeners get the whole held conversation, not just the new message. Two private messages from
  // one sender in a frame therefore cause two calls, both with the same full list.
  for (const auto& [from, text] : it->second) {
    if (auto parsed = Parse(text, from, channelName)) {
      list.push_back(ChatData{channelName, from, std::move(parsed->first), parsed->second});
    }
  }
  OnGetPrivateMessage.Invoke(sender, list);
}

void ChatManager::DebugReturn(DebugLevel level, const std::string& message) {
  // Other levels are dropped silently.
  if (level == DebugLevel::ERROR) base::Log::Error("ChatManager: " + message);
}

// These four notifications have no effect here; a subclass can override them.
void ChatManager::OnChatStateChange(int) {}
void ChatManager::OnStatusUpdate(const std::string&, int, bool, const std::string&) {}
void ChatManager::OnUserSubscribed(const std::string&, const std::string&) {}
void ChatManager::OnUserUnsubscribed(const std::string&, const std::string&) {}

// ---- sending --------------------------------------------------------------------------------------

std::string ChatManager::CreateMessageJsonStr(ChatType chatType, const std::string& msg,
                                              const std::vector<std::string>* args) const {
  ChatMessage message;
  // Without a player the sender fields keep their defaults and the message is still built.
  if (auto player = CurrentPlayer()) {
    message.nick = player->nick;
    message.uid = player->uid;
    message.rank = player->rank;
  }
  message.msg = msg;
  message.time = static_cast<int64_t>(NetworkManager::ServerNowSeconds());
  message.chatType = chatType;
  if (args && !args->empty()) message.cmdData = *args;
  return base::ToJsonText(message);
}

void ChatManager::Publish(const std::string& topic, const std::string& body) {
  if (!chatClient) return;
  // The limit applies to the whole JSON body, so names, fields and escaping count along with the
  // text.
  if (body.size() > kMaxSubmitBytes) {
    return DebugReturn(DebugLevel::ERROR, "not sent: a message of " + std::to_string(body.size()) + " bytes");
  }
  // The counter rises before use, so the first id ends in "-1". A message refused for its size
  // uses up no number.
  const std::string id = sessionTag_ + "-" + std::to_string(++messageCounter_);
  int mid = chatClient->Publish(topic, body, 1, false, {{kMessageIdProperty, id}});
  // A negative id means there is no answer to wait for, so nothing is recorded.
  if (mid >= 0) pendingPublishes_[mid] = topic;
}

void ChatManager::SendKind(const std::string& channelName, ChatType kind, const std::string& msg,
                           const std::vector<std::string>* args) {
  if (!chatClient) return;
  if (!IsValidChannelName(channelName)) return DebugReturn(DebugLevel::ERROR, "not a channel name: \"" + channelName + "\"");
  // Player 42 writing to PUBLIC submits on "tavrin/submit/42/chat/PUBLIC", not on the topic that
  // players read.
  Publish(kSubmitPrefix + OwnId() + "/chat/" + channelName, CreateMessageJsonStr(kind, msg, args));
}

void ChatManager::SendChannelMessage(const std::string& channelName, const std::string& msg) {
  SendKind(channelName, ChatType::Message, msg, nullptr);
}

void ChatManager::SendPublicMessage(const std::string& msg) { SendKind("PUBLIC", ChatType::Message, msg, nullptr); }

void ChatManager::SendSystemMessage(const std::string& msg) { SendKind("SYSTEM", ChatType::Message, msg, nullptr); }

// Announces the join to the others in the channel; the subscription itself is JoinChannel's work.
void ChatManager::SendChannelJoinMsg(const std::string& channelName) {
  SendKind(channelName, ChatType::JoinChannel, "", nullptr);
}

// Likewise just an announcement: LeaveChannel is what ends the subscription.
void ChatManager::SendChannelLeaveMsg(const std::string& channelName) {
  SendKind(channelName, ChatType::LeaveChannel, "", nullptr);
}

void ChatManager::SendChannelInviteGame(const std::string& channelName, const std::vector<std::string>& data) {
  // The pointer to data is used only during this call, while the body is being built.
  SendKind(channelName, ChatType::InviteGame, "", &data);
}

void ChatManager::SendOnlinePing(const std::string& channelName) { SendKind(channelName, ChatType::OnlinePing, "", nullptr); }

void ChatManager::SendOfflinePing(const std::string& channelName) {
  SendKind(channelName, ChatType::OfflinePing, "", nullptr);
}

// The target becomes a topic level, so it must pass the same test as a channel name. The sent text
// is not added to privateChannels_, which ReceiveMessage alone fills.
void ChatManager::SendPrivateMessage(const std::string& targetUser, const std::string& msg) {
  if (!chatClient || !IsValidChannelName(targetUser)) return;
  Publish(kSubmitPrefix + OwnId() + "/private/" + targetUser, CreateMessageJsonStr(ChatType::Message, msg, nullptr));
}
