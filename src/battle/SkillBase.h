#pragma once
// A hero's skill: bound to its hero when the hero's data is set, counts the hero's blows, started
// from the skill animation, cancelled or cleared at wave starts and resets. The base holds the
// timed-buff clock and the two skill-damage formulas the damaging skills share.
#include <cstdint>
#include <vector>

#include "base/Decimal.h"
#include "battle/ObjectPoolTypes.h"
#include "battle/eCriticalType.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

class UnitBase;
class UnitHero;
namespace engine {
class Node;
}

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
  // The two steps of GetHeroSkillDamageForRate, for a volley of hits in one go: the damage at
  // `rate` before the critical step (the hero's attack and skill-damage rates read once), then
  // each hit's own critical step on it.
  base::Decimal SkillDamageBeforeCritical(float rate) const;
  base::Decimal SkillDamageBeforeCritical() const;  // at the hero's own skill rate
  base::Decimal WithCritical(const base::Decimal& plain, eCriticalType critType) const;

  void OnEnable() override { Init(); }
  void OnDisable() override { Clear(); }
  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;

 protected:
  // Seconds a skill's own effect stays out of its pool.
  static constexpr float kEffectReturn = 1.0f;

  // The living enemies of the hero, nearest first, as the skill starts (empty without a battle).
  std::vector<engine::Ref<UnitBase>> EnemyList() const;
  // The nearest living enemy, or nullptr.
  UnitBase* NearestEnemy() const;
  // The heroes on the field, in the battle list's order.
  static std::vector<UnitHero*> PartyHeroes();
  // An index drawn uniformly from 0 to `count` - 1 on the gameplay stream.
  static int RandomIndex(size_t count);
  // A hit of the hero's skill damage with the hero's own critical roll.
  void RolledHit(UnitBase* target, ObjectPool::PoolObjectType effect, engine::Vector3 gap = {});
  // The same with the volley's damage before the critical step (SkillDamageBeforeCritical).
  void RolledHit(UnitBase* target, const base::Decimal& plain, ObjectPool::PoolObjectType effect);
  static void Hit(UnitBase* target, const base::Decimal& damage, eCriticalType critType,
                  ObjectPool::PoolObjectType effect, bool isShowEffect = true, engine::Vector3 gap = {});
  static void ShakeCamera();
  // A hit on a random enemy of a fresh list (the index drawn first, then the critical roll), with
  // a camera shake; false when no enemy lives.
  bool RandomHit(ObjectPool::PoolObjectType effect, bool withGap);
  // The skill damage grown by `steps` times the skill rate before its critical step.
  base::Decimal GrowingDamage(eCriticalType critType, float steps) const;
  // A pooled effect at `position`, scaled to the effect scale, back to its pool after a second.
  static void PlayEffect(ObjectPool::PoolObjectType kind, engine::Vector3 position);
  // A pooled effect under `anchor` at its origin, unscaled, back to its pool after a second.
  static void PlayEffectOn(ObjectPool::PoolObjectType kind, engine::Node* anchor);
};
