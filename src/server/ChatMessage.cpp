/*
 * Binds the message's seven members to their JSON keys. The table is a static local, built once on
 * the first call, so the returned reference stays valid for later callers.
 */
#include "server/ChatMessage.h"

const base::FieldTable<ChatMessage>& ChatMessage::JsonFields() {
  static const auto table = base::FieldTable<ChatMessage>()
                                .Add("nick", &ChatMessage::nick)
                                .Add("uid", &ChatMessage::uid)
                                .Add("rank", &ChatMessage::rank)
                                .Add("msg", &ChatMessage::msg)
                                .Add("time", &ChatMessage::time)
                                .Add("chatType", &ChatMessage::chatType)
                                .Add("cmdData", &ChatMessage::cmdData);
  return table;
}
