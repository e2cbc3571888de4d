#include "popups/PopupClearReward.h"

void PopupClearReward::SetData(const std::vector<RewardData>& _listRewardData) {
  (void)_listRewardData;
}
