/*
 * Keeps the latest messages of each channel in memory and publishes them as one retained JSON list
 * per channel. Keep appends a message, marks the channel dirty and publishes it; the broker's
 * acknowledgement triggers another publish if the channel was marked again meanwhile. Keep runs on
 * its caller's thread and the callbacks on the client's, so mutex_ guards the shared maps.
 * PublishHistory takes that mutex itself, so callers must have released it.
 */
#include "tools/devserver/ChatHistory.h"

#include <mosquitto.h>

#include <stdexcept>
#include <vector>

#include "base/Json.h"
#include "base/Log.h"
#include "tools/devserver/BrokerServiceClient.h"
#include "tools/devserver/ChatBroker.h"

namespace devserver {

struct ChatHistory::Callbacks {
  static void Connect(mosquitto*, void* self, int rc, int, const mosquitto_property*) {
    if (rc != 0) return;
    auto* history = static_cast<ChatHistory*>(self);
    {
      std::lock_guard lock(history->mutex_);
      history->connected_ = true;
      // Acknowledgements for the old connection can no longer be counted on, and an id left here
      // would block its channel in PublishHistory.
      history->inFlight_.clear();
      for (auto& [name, entries] : history->channels_) history->dirty_[name] = true;
    }
    // The names are copied because PublishHistory takes the mutex, which cannot be held while
    // looping over channels_.
    std::vector<std::string> channels;
    {
      std::lock_guard lock(history->mutex_);
      for (const auto& [name, entries] : history->channels_) channels.push_back(name);
    }
    // A restarted broker has lost the retained histories.
    for (const std::string& channel : channels) history->PublishHistory(channel);
  }
  static void Disconnect(mosquitto*, void* self, int, const mosquitto_property*) {
    auto* history = static_cast<ChatHistory*>(self);
    std::lock_guard lock(history->mutex_);
    history->connected_ = false;
  }
  static void Publish(mosquitto*, void* self, int mid, int, const mosquitto_property*) {
    auto* history = static_cast<ChatHistory*>(self);
    std::string channel;
    {
      std::lock_guard lock(history->mutex_);
      auto it = history->inFlight_.find(mid);
      // The id was dropped when the connection was made anew.
      if (it == history->inFlight_.end()) return;
      channel = it->second;
      history->inFlight_.erase(it);
      // Marked means that Keep added something while this publish was under way.
      if (!history->dirty_[channel]) return;
    }
    history->PublishHistory(channel);
  }
};

ChatHistory::ChatHistory(const ChatBroker& broker) : broker_(broker) {}

ChatHistory::~ChatHistory() { Stop(); }

void ChatHistory::Start() {
  if (mosq_) return;
  BrokerServiceClient::Open(
      mosq_, broker_, this, "chat history",
      [](mosquitto* mosq) {
        mosquitto_connect_v5_callback_set(mosq, &Callbacks::Connect);
        mosquitto_disconnect_v5_callback_set(mosq, &Callbacks::Disconnect);
        mosquitto_publish_v5_callback_set(mosq, &Callbacks::Publish);
      },
      [this] {
        std::lock_guard lock(mutex_);
        return connected_;
      });
}

void ChatHistory::Stop() {
  if (!mosq_) return;
  // Closed before the mutex is taken: Close waits for the client's thread, which may itself be
  // waiting for the mutex in a callback.
  BrokerServiceClient::Close(mosq_);
  std::lock_guard lock(mutex_);
  connected_ = false;
}

void ChatHistory::Keep(const std::string& channel, const std::string& sender, const std::string& id,
                       const std::string& message) {
  {
    std::lock_guard lock(mutex_);
    // Once the limit is reached, new channels are turned away, while known ones still take
    // messages.
    if (channels_.size() >= kMaxChannels && !channels_.contains(channel)) return;
    auto& entries = channels_[channel];
    entries.push_back(Entry{sender, id, message});
    while (entries.size() > kLength) entries.pop_front();
    ++received_;
    dirty_[channel] = true;
  }
  // Before Start the message is only stored and marked; the first connection then publishes it.
  if (mosq_) PublishHistory(channel);
}

size_t ChatHistory::Count(const std::string& channel) const {
  std::lock_guard lock(mutex_);
  auto it = channels_.find(channel);
  return it == channels_.end() ? 0 : it->second.size();
}

bool ChatHistory::Connected() const {
  std::lock_guard lock(mutex_);
  return connected_;
}

size_t ChatHistory::Received() const {
  std::lock_guard lock(mutex_);
  return received_;
}

bool ChatHistory::Settled() const {
  std::lock_guard lock(mutex_);
  if (!inFlight_.empty()) return false;
  for (const auto& [channel, dirty] : dirty_) {
    if (dirty) return false;
  }
  return true;
}

void ChatHistory::PublishHistory(const std::string& channel) {
  base::Json list = base::Json::array();
  std::lock_guard lock(mutex_);
  // At most one publish per channel is under way. If messages B and C arrive while the list ending
  // in A is unacknowledged, one further publish carries both.
  for (const auto& [mid, name] : inFlight_) {
    if (name == channel) return;  // stays marked; published again on its acknowledgement
  }
  // Cleared under the same lock that reads the entries, so a message added later marks the channel
  // again.
  dirty_[channel] = false;
  for (const Entry& e : channels_[channel]) {
    base::Json j = base::Json::object();
    j["sender"] = e.sender;
    j["id"] = e.id;
    j["message"] = e.message;
    list.push_back(std::move(j));
  }
  std::string text;
  try {
    text = base::WriteJson(list);
  } catch (const std::exception& e) {  // the relay passes only UTF-8: not reached
    base::Log::Warning(std::string("chat history: cannot write the history of ") + channel + ": " + e.what());
    channels_[channel].pop_back();  // the newest entry is the one that broke it
    return;
  }
  std::string topic = "tavrin/history/" + channel;
  int mid = 0;
  if (mosquitto_publish_v5(mosq_, &mid, topic.c_str(), static_cast<int>(text.size()), text.data(), 1, true, nullptr) ==
      MOSQ_ERR_SUCCESS) {
    // The mutex is still held, so an acknowledgement on the client's thread cannot look for the id
    // before it is stored.
    inFlight_[mid] = channel;
  }
}

}  // namespace devserver
