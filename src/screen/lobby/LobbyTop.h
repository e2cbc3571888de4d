#pragma once
// The lobby's top bar: balances in short units, level and experience, nickname, mail and video
// badges.
#include "engine/Component.h"

class LobbyTop : public engine::Component {
  ENGINE_COMPONENT(LobbyTop)

 public:
  // Redraws the bar from the player's state. Changes no game state.
  virtual void Refresh();
};
