#pragma once
// The relic tab's panel. Its content comes with the tab itself; until then the panel is the
// empty frame of the base.
#include "data/eDataType.h"
#include "screen/lobby/LobbyTabContentBase.h"

class LobbyTabRelicContent : public LobbyTabContentBase {
  ENGINE_COMPONENT(LobbyTabRelicContent)

 public:
  int32_t SaveMask() const override { return eDataType::User | eDataType::Time | eDataType::Equip | eDataType::Rune | eDataType::Book | eDataType::SetBonus; }
  // Rebuilds the relic rows.
  virtual void InitData() {}
};
