#pragma once
// The summon tab's panel. Its content comes with the tab itself; until then the panel is the
// empty frame of the base.
#include "data/eDataType.h"
#include "screen/lobby/LobbyTabContentBase.h"

class LobbyTabSummonContent : public LobbyTabContentBase {
  ENGINE_COMPONENT(LobbyTabSummonContent)

 public:
  int32_t SaveMask() const override { return eDataType::User | eDataType::Hero | eDataType::Time | eDataType::Equip | eDataType::Quest | eDataType::Book; }
};
