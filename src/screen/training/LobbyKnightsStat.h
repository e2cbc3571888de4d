#pragma once
// The training tab's stat page: the party's computed battle stats (the leader's attack, speed and
// critical damage, the party's health and mana with their regeneration, and the earning bonuses).
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Text.h"

class LobbyKnightsStat : public engine::Component {
  ENGINE_COMPONENT(LobbyKnightsStat)

 public:
  engine::Ref<engine::Text> textAtk, textAtkSpd, textHp, textHpRegen, textCriRate, textCriDmg, textMana, textManaRegen,
      textGoldRate, textExpRate, textOreRate, textSkillDmg;

  // Builds the page under `parent` (an overlay over the panel, inactive).
  static LobbyKnightsStat* Build(engine::Node* parent);

  void Init();
  void OnClickRefresh() { Init(); }

  void RemapRefs(const engine::CloneMap& map) override;
};
