#pragma once
// Kinds of chat messages; carried as their number. The game sends only `Message`.
#include <cstdint>

enum class ChatType : int32_t {
  Message = 0,
  InviteGame = 1,
  JoinChannel = 2,
  LeaveChannel = 3,
  AcceptInvite = 4,
  RejectInvite = 5,
  DeclineInvite = 6,
  OpenBattlePop = 7,
  ChangeDeck = 8,
  Ready = 9,
  Start = 10,
  CreatedRoom = 11,
  JoinRoomFail = 12,
  Cancel = 13,
  OnlinePing = 14,
  OfflinePing = 15,
  ClanBanned = 16,
  AcceptClanJoin = 17,
  RejectClanJoin = 18,
  GetLegendCard = 19,
  GetSkin = 20,
};
