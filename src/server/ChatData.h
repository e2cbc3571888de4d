#pragma once
// One received chat message: its channel, its sender (the uid the broker authenticated, as text)
// and the message.
#include <string>

#include "server/ChatMessage.h"

struct ChatData {
  std::string channelName;
  std::string sender;
  ChatMessage message;
};
