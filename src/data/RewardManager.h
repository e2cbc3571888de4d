#pragma once
// Turns reward lists into changes of the player's state (currencies, heroes, equipment, books)
// and reports the quest and guide-mission progress that new heroes, weapons and rings count.
// It shows nothing and never saves: the caller shows the rewards and saves with its own mask.
#include <vector>

#include "data/SceneSingleton.h"
#include "data/records/RewardData.h"

class RewardManager : public SceneSingleton<RewardManager> {
  ENGINE_COMPONENT_NO_COPY(RewardManager)

 public:
  RewardManager() = default;

  // Grants every entry in list order. An entry that unlocks a hero or an item has its count
  // lowered by one in place (the unlock itself takes one copy). Entries whose id names no record
  // of the player are skipped with a warning.
  void SaveRewards(std::vector<RewardData>& listData);
};
