#pragma once
// The equipment tab's panel. Its content comes with the tab itself; until then the panel is the
// empty frame of the base.
#include "data/eDataType.h"
#include "screen/lobby/LobbyTabContentBase.h"

class LobbyTabEquipContent : public LobbyTabContentBase {
  ENGINE_COMPONENT(LobbyTabEquipContent)

 public:
  int32_t SaveMask() const override { return eDataType::User | eDataType::Time | eDataType::Equip | eDataType::Quest | eDataType::Rune | eDataType::Book; }
  // Rebuilds the equipment pages.
  virtual void InitData() {}
};
