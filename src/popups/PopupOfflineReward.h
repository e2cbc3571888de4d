#pragma once
// The offline-reward popup: when it opens it shows the offline time and the three offline
// rewards, grants them, saves the user and time categories and resets the offline data. The
// offline reward reaches the player only through it.
#include "engine/Component.h"

class PopupOfflineReward : public engine::Component {
  ENGINE_COMPONENT(PopupOfflineReward)

 public:
  void OnEnable() override;
};
