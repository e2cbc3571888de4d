#pragma once
// The knights tab's panel. Its content comes with the tab itself; until then the panel is the
// empty frame of the base.
#include "data/eDataType.h"
#include "screen/lobby/LobbyTabContentBase.h"

class LobbyTabKnightsContent : public LobbyTabContentBase {
  ENGINE_COMPONENT(LobbyTabKnightsContent)

 public:
  int32_t SaveMask() const override { return eDataType::User | eDataType::Hero | eDataType::Time; }
  // Rebuilds the hero rows.
  virtual void InitData() {}
};
