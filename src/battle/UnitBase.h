#pragma once
// Base of every fighter on the battle field. This holds what the unit's parts (status, gauge,
// animation relay, damage numbers) rely on: its anchors, team, health and the operations its
// animation frames call.
#include "base/Decimal.h"
#include "battle/eUnitTeam.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"

struct DamageData;

class UnitBase : public engine::Component {
  ENGINE_COMPONENT(UnitBase)

 public:
  engine::Ref<engine::Node> trCenterEffectAnchor;  // hit and skill effects appear here
  engine::Ref<engine::Node> trTopEffectAnchor;     // damage numbers appear 2 units above it
  eUnitTeam team = eUnitTeam::Ally;
  base::Decimal hp;
  base::Decimal maxHp;
  bool isShowDamageText = true;

  eUnitTeam Team() const { return team; }
  const base::Decimal& Hp() const { return hp; }
  const base::Decimal& MaxHp() const { return maxHp; }
  // Health as a fraction, never below 0 (0 without a maximum).
  float HpRate() const;
  engine::Node* EffectCenterAnchor() const { return trCenterEffectAnchor.Get(); }

  // Called from the animation frames.
  virtual void Attack() {}
  virtual void AttackEnd() {}
  virtual void Skill() {}
  virtual void SkillExtra(int id) { (void)id; }
  virtual void SkillEnd() {}

  // Shows the hit's damage number when the player wants them, the hit did damage and this unit
  // shows its numbers.
  void ShowDamageText(const DamageData& data);

  void RemapRefs(const engine::CloneMap& map) override {
    map.Remap(trCenterEffectAnchor);
    map.Remap(trTopEffectAnchor);
  }
};
