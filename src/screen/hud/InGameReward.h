#pragma once
// The HUD's floating feed of rewards just earned: the newest line at the bottom place, older
// lines stepping up and shrinking; lines fade out by themselves and a line pushed past the last
// place goes at once. Lines are pooled (the InGameRewardItem pool of the object pool).
#include <vector>

#include "data/records/RewardData.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"

class InGameRewardItem;

class InGameReward : public engine::Component {
  ENGINE_COMPONENT(InGameReward)

 public:
  static constexpr float REWARD_ITEM_HEIGHT = 50.0f;
  int32_t showItemCount = 5;
  engine::Ref<engine::Node> trItemParent;
  // Newest first.
  std::vector<engine::Ref<InGameRewardItem>> listActiveItem;

  // Adds one line first (the others move up one place); a reward of count 0 is ignored.
  virtual void AddReward(RewardData data);
  void RemoveReward(InGameRewardItem* item);
  // Returns every line to the object pool and empties the list.
  virtual void Clear();

  void RemapRefs(const engine::CloneMap& map) override;
};
