#pragma once
// The battle's manager of the game scene, as the rest of the game asks it: whether the intro
// battle runs and whether the party's awakening is active. It exists only in the game scene; the
// static questions answer false without one.
#include "data/SceneSingleton.h"

class InGameManager : public SceneSingleton<InGameManager> {
  ENGINE_COMPONENT(InGameManager)

 public:
  // The registered manager's answers; false without one.
  static bool IsIntroBattle();
  static bool IsAwakenActive();

 protected:
  virtual bool IntroBattleRunning() const { return false; }
  virtual bool AwakenRunning() const { return false; }
};
