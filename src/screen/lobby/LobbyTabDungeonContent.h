#pragma once
// The dungeon tab's panel. Its content comes with the tab itself; until then the panel is the
// empty frame of the base.
#include "screen/lobby/LobbyTabContentBase.h"

class LobbyTabDungeonContent : public LobbyTabContentBase {
  ENGINE_COMPONENT(LobbyTabDungeonContent)

 public:
  int32_t SaveMask() const override { return 0; }
};
