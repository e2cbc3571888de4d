#include "screen/hud/InGameReward.h"

void InGameReward::AddReward(RewardData data) { (void)data; }
void InGameReward::Clear() {}
