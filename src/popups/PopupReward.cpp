#include "popups/PopupReward.h"

void PopupReward::SetData(const std::vector<RewardData>& list, eRewardLocation locType) {
  (void)list;
  (void)locType;
}
