#pragma once
// One received chat message: its channel, its sender (the uid the broker authenticated, as text)
// and the message. `stamped`: the server's relay wrote the message's name and rank from its own
// records (its `uid` is the sender's); otherwise only the sender and the text can be trusted.
#include <string>

#include "server/ChatMessage.h"

struct ChatData {
  std::string channelName;
  std::string sender;
  ChatMessage message;
  bool stamped = false;
};
