#pragma once
// The boss-reward popup: shows rewards already granted as a staged reveal; grants nothing.
#include <vector>

#include "data/records/RewardData.h"
#include "engine/Component.h"

class PopupClearReward : public engine::Component {
  ENGINE_COMPONENT(PopupClearReward)

 public:
  virtual void SetData(const std::vector<RewardData>& _listRewardData);
};
