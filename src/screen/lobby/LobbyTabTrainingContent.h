#pragma once
// The training tab's panel. Its content comes with the tab itself; until then the panel is the
// empty frame of the base.
#include "data/eDataType.h"
#include "screen/lobby/LobbyTabContentBase.h"

class LobbyTabTrainingContent : public LobbyTabContentBase {
  ENGINE_COMPONENT(LobbyTabTrainingContent)

 public:
  int32_t SaveMask() const override { return eDataType::User | eDataType::Time | eDataType::Training | eDataType::Honor; }
  // Whether some training line can be raised now (the tab's red dot).
  virtual bool CanUpdateTraining() const { return false; }
  virtual void UpdateTrainingData() {}
  virtual void UpdateNoti() {}
};
