#pragma once
// The data of the lobby reply: the player's saved categories and a few account facts.
#include <cstdint>
#include <optional>
#include <string>

#include "base/Json.h"
#include "data/records/UserServerData.h"

class LobbyInfo {
 public:
  std::optional<UserServerData> UserData;  // absent (null) for an account with nothing saved
  std::optional<std::string> nickname;
  int32_t weekNumber = 0;
  int32_t existsPost = 0;

  static const base::FieldTable<LobbyInfo>& JsonFields();
};
