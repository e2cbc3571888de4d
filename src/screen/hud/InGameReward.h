#pragma once
// The HUD's floating list of rewards just earned.
#include "data/records/RewardData.h"
#include "engine/Component.h"

class InGameReward : public engine::Component {
  ENGINE_COMPONENT(InGameReward)

 public:
  // Adds one line first (the others move up one place); a reward of count 0 is ignored.
  virtual void AddReward(RewardData data);
  // Returns every line to the object pool and empties the list.
  virtual void Clear();
};
