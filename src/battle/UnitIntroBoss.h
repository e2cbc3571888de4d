#pragma once
// The boss of the intro battle: its blows come from its own animation events.
#include "battle/UnitBase.h"

class UnitIntroBoss : public UnitBase {
  ENGINE_COMPONENT(UnitIntroBoss)

 public:
  virtual void StartIntroAttack() {}
  virtual void StartIntroFinalAttack() {}
};
