/*
 * Opens and closes an MQTT client that runs on a background thread. Open sets everything up before
 * that thread starts, then polls ready from the calling thread while the callbacks change the
 * state it reads. A failure after the client exists goes through Close, which nulls the caller's
 * pointer, so Open can be tried again.
 */
#include "tools/devserver/BrokerServiceClient.h"

#include <mosquitto.h>
#include <mqtt_protocol.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "tools/devserver/ChatBroker.h"

namespace devserver {

void BrokerServiceClient::Open(mosquitto*& mosq, const ChatBroker& broker, void* self, const char* what,
                               const std::function<void(mosquitto*)>& setCallbacks,
                               const std::function<bool()>& ready) {
  mosquitto_lib_init();
  mosq = mosquitto_new(nullptr, true, self);
  if (!mosq) throw std::runtime_error(std::string(what) + ": no client");
  mosquitto_int_option(mosq, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
  // Set before the loop starts, so the first connection already finds its callbacks.
  setCallbacks(mosq);
  mosquitto_username_pw_set(mosq, ChatBroker::kServiceUser, broker.ServicePassword().c_str());
  mosquitto_reconnect_delay_set(mosq, 1, 5, true);
  if (mosquitto_connect_async(mosq, broker.Host().c_str(), broker.Port(), 30) != MOSQ_ERR_SUCCESS ||
      mosquitto_loop_start(mosq) != MOSQ_ERR_SUCCESS) {
    Close(mosq);
    throw std::runtime_error(std::string(what) + ": cannot connect to the broker");
  }
  for (int i = 0; i < 500; ++i) {
    if (ready()) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  Close(mosq);
  throw std::runtime_error(std::string(what) + ": the broker did not answer");
}

void BrokerServiceClient::Close(mosquitto*& mosq) {
  if (!mosq) return;
  mosquitto_disconnect(mosq);
  // The loop thread uses the client, so it has to end before the client is freed.
  mosquitto_loop_stop(mosq, true);
  mosquitto_destroy(mosq);
  mosq = nullptr;
}

}  // namespace devserver
