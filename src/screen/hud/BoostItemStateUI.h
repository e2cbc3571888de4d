#pragma once
// The HUD's boost icons; every frame once the player's data is loaded it shows the running boosts
// and lowers their remaining seconds by the frame time (scaled, so a faster battle burns boost
// time faster). The icons are the children "Gold", "Exp", "Ore" and "SuperBoost" when present.
#include "engine/Component.h"

class BoostItemStateUI : public engine::Component {
  ENGINE_COMPONENT(BoostItemStateUI)

 public:
  void Update() override;
};
