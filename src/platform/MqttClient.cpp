/*
 * Wraps a libmosquitto client whose socket work is done by calling Loop regularly. Connect makes a
 * fresh library handle and registers static callbacks, which get this object as their user pointer
 * and pass the library's data on to the std::function members. `state_` goes from Idle to
 * Connecting in Connect and to Connected once the broker accepts. A session that ends through
 * Disconnect or Loop passes through Lost, which sets Idle and reports the end. Subscribe,
 * Unsubscribe and Publish need the Connected state.
 */
#include "platform/MqttClient.h"

#include <mosquitto.h>
#include <mqtt_protocol.h>

#include <mutex>

#include "base/Log.h"

namespace platform {
namespace {

// The library must be initialised before its other calls; call_once lets several clients share one
// initialisation.
void InitLibrary() {
  static std::once_flag once;
  std::call_once(once, [] { mosquitto_lib_init(); });
}

// The list grows from a null head, so no pairs gives nullptr, which means no properties. The
// caller owns the list and must free it.
mosquitto_property* UserProperties(const std::vector<std::pair<std::string, std::string>>& pairs) {
  mosquitto_property* list = nullptr;
  for (const auto& [name, value] : pairs) {
    mosquitto_property_add_string_pair(&list, MQTT_PROP_USER_PROPERTY, name.c_str(), value.c_str());
  }
  return list;
}

}  // namespace

// Nested in MqttClient so that the library's C callbacks can reach its private members; `self` is
// the pointer given to mosquitto_new.
struct MqttClient::Callbacks {
  static void Connect(mosquitto*, void* self, int rc, int, const mosquitto_property*) {
    auto* client = static_cast<MqttClient*>(self);
    if (rc == 0) {
      client->state_ = State::Connected;
    } else {
      // After a refusal `state_` stays Connecting until Lost or a new Connect resets it.
      base::Log::Warning("mqtt: " + client->where_ + " refused the connection: " + mosquitto_reason_string(rc));
    }
    if (client->onConnect) client->onConnect(rc);
  }
  static void Disconnect(mosquitto*, void* self, int rc, const mosquitto_property*) {
    static_cast<MqttClient*>(self)->Lost(rc);
  }
  static void Message(mosquitto*, void* self, const mosquitto_message* m, const mosquitto_property* props) {
    auto* client = static_cast<MqttClient*>(self);
    if (!client->onMessage) return;
    MqttClient::Message message;
    message.topic = m->topic ? m->topic : "";
    // The payload is raw bytes with a length, so it may hold zero bytes and needs no terminator.
    if (m->payload && m->payloadlen > 0) {
      message.payload.assign(static_cast<const char*>(m->payload), static_cast<size_t>(m->payloadlen));
    }
    message.retained = m->retain;
    for (const mosquitto_property* p = props; p; p = mosquitto_property_next(p)) {
      char* name = nullptr;
      char* value = nullptr;
      if (mosquitto_property_read_string_pair(p, MQTT_PROP_USER_PROPERTY, &name, &value, false)) {
        message.userProperties.emplace_back(name ? name : "", value ? value : "");
      }
      // The library hands out allocated copies of both strings; free accepts the nulls left when
      // nothing was read.
      free(name);
      free(value);
    }
    client->onMessage(message);
  }
  static void Subscribe(mosquitto*, void* self, int mid, int count, const int* granted, const mosquitto_property*) {
    auto* client = static_cast<MqttClient*>(self);
    if (client->onSubscribe) client->onSubscribe(mid, std::vector<int>(granted, granted + count));
  }
  static void Publish(mosquitto*, void* self, int mid, int rc, const mosquitto_property*) {
    auto* client = static_cast<MqttClient*>(self);
    if (client->onPublish) client->onPublish(mid, rc);
  }
};

MqttClient::MqttClient() = default;

MqttClient::~MqttClient() {
  // The callbacks may not run any more: this object is going.
  onConnect = nullptr;
  onDisconnect = nullptr;
  onMessage = nullptr;
  onSubscribe = nullptr;
  onPublish = nullptr;
  if (mosq_) {
    if (state_ == State::Connected) mosquitto_disconnect_v5(mosq_, MQTT_RC_NORMAL_DISCONNECTION, nullptr);
    mosquitto_destroy(mosq_);
  }
}

bool MqttClient::Connect(const Options& options) {
  InitLibrary();
  // Connect replaces `mosq_`, and destroying the handle while mosquitto_loop still runs on it
  // would free memory in use.
  if (inLoop_) {
    base::Log::Error("mqtt: Connect called from a callback of the same client; refused");
    return false;
  }
  if (mosq_) {
    mosquitto_destroy(mosq_);
    mosq_ = nullptr;
  }
  state_ = State::Idle;
  where_ = options.host + ":" + std::to_string(options.port);
  // An empty id becomes null, which makes the library generate one; it allows that only with the
  // clean-session argument true.
  mosq_ = mosquitto_new(options.clientId.empty() ? nullptr : options.clientId.c_str(), true, this);
  if (!mosq_) {
    base::Log::Error("mqtt: cannot make a client");
    return false;
  }
  // Set before connecting, because the CONNECT packet carries the protocol version.
  mosquitto_int_option(mosq_, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
  mosquitto_connect_v5_callback_set(mosq_, &Callbacks::Connect);
  mosquitto_disconnect_v5_callback_set(mosq_, &Callbacks::Disconnect);
  mosquitto_message_v5_callback_set(mosq_, &Callbacks::Message);
  mosquitto_subscribe_v5_callback_set(mosq_, &Callbacks::Subscribe);
  mosquitto_publish_v5_callback_set(mosq_, &Callbacks::Publish);
  if (!options.username.empty()) {
    mosquitto_username_pw_set(mosq_, options.username.c_str(), options.password.c_str());
  }
  int rc = mosquitto_connect_bind_async(mosq_, options.host.c_str(), options.port, options.keepAliveSeconds, nullptr);
  // On failure `state_` stays Idle, and the handle is kept until the next Connect or the
  // destructor destroys it.
  if (rc != MOSQ_ERR_SUCCESS) {
    base::Log::Warning("mqtt: cannot connect to " + where_ + ": " + mosquitto_strerror(rc));
    return false;
  }
  state_ = State::Connecting;
  return true;
}

void MqttClient::Disconnect() {
  if (!mosq_ || state_ == State::Idle) return;
  if (state_ == State::Connected) {
    mosquitto_disconnect_v5(mosq_, MQTT_RC_NORMAL_DISCONNECTION, nullptr);
    // Sends the DISCONNECT (or finds the socket gone); not from inside Loop's own callbacks.
    if (!inLoop_) mosquitto_loop(mosq_, 0, 1);
  }
  // The loop call above may already have run the Disconnect callback and so Lost. Otherwise the
  // end is reported here, before Disconnect returns.
  if (state_ != State::Idle) Lost(MQTT_RC_NORMAL_DISCONNECTION);
}

// Several paths can report the same end, and the Idle check lets only the first through. `state_`
// changes before the library call and onDisconnect, so a nested call returns at once.
void MqttClient::Lost(int reasonCode) {
  if (state_ == State::Idle) return;
  state_ = State::Idle;
  if (mosq_) mosquitto_disconnect(mosq_);  // closes the socket if it is still open
  if (onDisconnect) onDisconnect(reasonCode);
}

int MqttClient::Subscribe(const std::vector<std::string>& topics, int qos) {
  if (!mosq_ || state_ != State::Connected || topics.empty()) return -1;
  std::vector<char*> list;
  // The pointers borrow from `topics`, which outlives the call; the const_cast only fits the
  // library's C signature.
  for (const std::string& t : topics) list.push_back(const_cast<char*>(t.c_str()));
  int mid = 0;
  int rc = mosquitto_subscribe_multiple(mosq_, &mid, static_cast<int>(list.size()), list.data(), qos, 0, nullptr);
  if (rc != MOSQ_ERR_SUCCESS) {
    base::Log::Warning(std::string("mqtt: cannot subscribe: ") + mosquitto_strerror(rc));
    return -1;
  }
  return mid;
}

int MqttClient::Unsubscribe(const std::vector<std::string>& topics) {
  if (!mosq_ || state_ != State::Connected || topics.empty()) return -1;
  std::vector<char*> list;
  for (const std::string& t : topics) list.push_back(const_cast<char*>(t.c_str()));
  int mid = 0;
  int rc = mosquitto_unsubscribe_multiple(mosq_, &mid, static_cast<int>(list.size()), list.data(), nullptr);
  return rc == MOSQ_ERR_SUCCESS ? mid : -1;
}

int MqttClient::Publish(const std::string& topic, const std::string& payload, int qos, bool retain,
                        const std::vector<std::pair<std::string, std::string>>& userProperties) {
  if (!mosq_ || state_ != State::Connected) return -1;
  mosquitto_property* props = UserProperties(userProperties);
  int mid = 0;
  int rc = mosquitto_publish_v5(mosq_, &mid, topic.c_str(), static_cast<int>(payload.size()), payload.data(), qos,
                                retain, props);
  // The library does not take over the property list, so it is freed whether or not the publish
  // was accepted.
  mosquitto_property_free_all(&props);
  if (rc != MOSQ_ERR_SUCCESS) {
    base::Log::Warning("mqtt: cannot publish on " + topic + ": " + mosquitto_strerror(rc));
    return -1;
  }
  return mid;
}

void MqttClient::Loop() {
  if (!mosq_ || state_ == State::Idle) return;
  inLoop_ = true;
  // Timeout 0 polls the socket without waiting. The flag around the call tells Connect and
  // Disconnect that they were called from a callback.
  int rc = mosquitto_loop(mosq_, 0, 1);
  inLoop_ = false;
  // `state_` is tested again because a callback may have ended the session during the call, and
  // Lost has then already run.
  if (rc != MOSQ_ERR_SUCCESS && state_ != State::Idle) {
    // The library reports some ends (a refused socket, a broken pipe) only through the result.
    base::Log::Warning("mqtt: connection to " + where_ + " lost: " + mosquitto_strerror(rc));
    Lost(MQTT_RC_UNSPECIFIED);
  }
}

}  // namespace platform
