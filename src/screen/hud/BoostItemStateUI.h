#pragma once
// The HUD's boost timers: the icons of the running gold, experience, ore and 30-day boosts with
// their remaining time. Every frame once the player's data is loaded it lowers the remaining
// seconds of the gold, experience and ore boosts by the frame's game time (so a faster battle
// burns boost time faster, and a hidden widget burns none).
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Text.h"

class BoostItemStateUI : public engine::Component {
  ENGINE_COMPONENT(BoostItemStateUI)

 public:
  engine::Ref<engine::Text> textGoldRemainTime, textExpRemainTime, textOreRemainTime, textSuperBoostRemainTime;
  engine::Ref<engine::Node> goGoldIcon, goExpIcon, goOreIcon, goSuperBoostIcon;

  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;
};
