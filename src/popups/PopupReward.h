#pragma once
// The reward popup: rows of rewards revealed one by one; rewards given while it shows rows are
// appended to them.
#include <vector>

#include "data/records/RewardData.h"
#include "engine/Component.h"
#include "popups/eRewardLocation.h"

class PopupReward : public engine::Component {
  ENGINE_COMPONENT(PopupReward)

 public:
  virtual void SetData(const std::vector<RewardData>& list, eRewardLocation locType);
};
