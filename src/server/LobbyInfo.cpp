/*
 * Maps the lobby reply's JSON keys to its members through one table, built on the first call and
 * returned by reference.
 */
#include "server/LobbyInfo.h"

const base::FieldTable<LobbyInfo>& LobbyInfo::JsonFields() {
  static const auto table = base::FieldTable<LobbyInfo>()
                                .Add("UserData", &LobbyInfo::UserData)
                                .Add("nickname", &LobbyInfo::nickname)
                                .Add("weekNumber", &LobbyInfo::weekNumber)
                                .Add("existsPost", &LobbyInfo::existsPost);
  return table;
}
