#pragma once
// A hero's skill: bound to its hero when the hero's data is set, counts the hero's blows, started
// from the skill animation, cancelled or cleared at wave starts and resets. The base holds the
// timed-buff clock and the two skill-damage formulas the damaging skills share.
#include <cstdint>

#include "base/Decimal.h"
#include "battle/eCriticalType.h"
#include "engine/Component.h"
#include "engine/Ref.h"

class UnitHero;

class SkillBase : public engine::Component {
  ENGINE_COMPONENT(SkillBase)

 public:
  engine::Ref<UnitHero> hero;
  bool isSkill = false;
  float activeTime = 0.0f;
  float maxTime = 0.0f;
  bool isOn = false;
  int32_t attackCount = 0;

  bool IsSkill() const { return isSkill; }

  virtual void Init();
  virtual void SetHero(UnitHero* owner);
  virtual void AddAttackCount() { ++attackCount; }
  virtual void Cancel();
  virtual void Clear();
  virtual void StartSkill(UnitHero* owner);
  virtual void SkillExtra(int id) { (void)id; }

  base::Decimal GetHeroSkillDamage(eCriticalType critType) const;
  base::Decimal GetHeroSkillDamageForRate(eCriticalType critType, float rate) const;

  void OnEnable() override { Init(); }
  void OnDisable() override { Clear(); }
  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;
};
