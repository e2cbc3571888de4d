#pragma once
// The devserver's own connections to the chat broker (the relay, the history keeper): signed in as
// the service user, MQTT 5, reconnecting by itself, run on libmosquitto's own thread.
#include <functional>

struct mosquitto;

namespace devserver {

class ChatBroker;

class BrokerServiceClient {
 public:
  // Makes the client `mosq` (set before its loop starts, so the callbacks may use it), whose
  // callbacks get `self`; lets `setCallbacks` set them, connects and starts the loop, then waits
  // (at most 5 s) until `ready` says the connection is of use. Throws, naming `what`, when any of
  // it fails; `mosq` is closed then.
  static void Open(mosquitto*& mosq, const ChatBroker& broker, void* self, const char* what,
                   const std::function<void(mosquitto*)>& setCallbacks, const std::function<bool()>& ready);
  // Disconnects, stops the loop and frees the client; a null one is left as it is.
  static void Close(mosquitto*& mosq);
};

}  // namespace devserver
