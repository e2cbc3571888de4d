#include "popups/PopupOfflineReward.h"

void PopupOfflineReward::OnEnable() {}
