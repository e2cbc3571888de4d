#pragma once
// Base of every fighter on the battle field: the unit state machine, the attack cadence, taking a
// hit (damage, flash, damage number, hit effect, body shake), showing the party's hits on a hero,
// and dying. A component on a pooled object; the battle controller drives it, its animation
// frames call it through `UnitAniEvent`, and its own per-frame step runs the cadence.
#include <string>

#include "base/Decimal.h"
#include "battle/ObjectPoolTypes.h"
#include "battle/StatusEffectData.h"
#include "battle/eUnitDirection.h"
#include "battle/eUnitState.h"
#include "battle/eUnitTeam.h"
#include "data/eSoundID.h"
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/DelayedCalls.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/SpriteRenderer.h"
#include "engine/Vector3.h"

struct DamageData;
class UnitGauge;
class UnitStatus;

class UnitHero;

class UnitBase : public engine::Component {
  ENGINE_COMPONENT(UnitBase)

 public:
  static constexpr float kFlashValue = 0.5f;
  // Without a top anchor a damage number starts this far above the unit's feet.
  static constexpr float kDamageTextHeadY = 0.8f;
  static constexpr float kFlashTime = 0.2f;
  // A hit starts a flash only this long (real time) after the last one started, so a unit under
  // a rain of blows (a boss facing the whole party, in a slowed battle too) blinks instead of
  // staying white.
  static constexpr float kFlashGap = 0.6f;
  static constexpr float kShakeTime = 0.3f;
  static constexpr float kShakeGap = 0.05f;
  static constexpr float kHeroDeathReturn = 1.2f;
  static constexpr float kEnemyDeathReturn = 0.1f;
  static constexpr float kSlotReach = 0.2f;
  static constexpr float kSlotReturnTime = 0.5f;

  // Template references.
  engine::Ref<engine::Node> trBody;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Node> trCenterEffectAnchor;  // hit and skill effects appear here
  engine::Ref<engine::Node> trTopEffectAnchor;     // damage numbers appear 2 units above it
  engine::Ref<UnitGauge> gauge;
  eSoundID soundSkill = eSoundID::None;

  base::Decimal maxHp;
  base::Decimal hp;
  float attackSpeed = 1.0f;
  float attackRange = 1.0f;
  engine::Ref<engine::Node> trUnit;
  float attackTime = 0.0f;
  eUnitState state = eUnitState::None;
  eUnitDirection direction = eUnitDirection::None;
  eUnitTeam team = eUnitTeam::Ally;
  engine::Ref<UnitStatus> status;
  engine::Ref<UnitBase> target;
  engine::Ref<engine::SpriteRenderer> material;
  engine::DelayedCall runDamageFlash;
  double lastFlashStart = -1.0e9;
  bool isShowDamageText = true;
  engine::Ref<engine::Node> parent;
  engine::Vector3 bodyPosition;
  engine::Coroutine shake;

  eUnitState State() const { return state; }
  bool Dead() const { return state == eUnitState::Death; }
  eUnitTeam Team() const { return team; }
  const base::Decimal& Hp() const { return hp; }
  const base::Decimal& MaxHp() const { return maxHp; }
  // Health as a fraction, never below 0 (0 without a maximum).
  float HpRate() const;
  engine::Node* EffectCenterAnchor() const { return trCenterEffectAnchor.Get(); }
  engine::Node* Parent() const { return parent.Get(); }
  UnitBase* Target() const { return target.Get(); }
  void SetParent(engine::Node* slot) { parent = slot; }
  void SetTarget(UnitBase* unit) { target = unit; }
  void Flip(eUnitDirection d);

  // This unit as a hero, or nullptr (what the battle's per-frame lookups use instead of a cast).
  virtual UnitHero* AsHero() { return nullptr; }
  static UnitHero* HeroOf(UnitBase* unit) { return unit ? unit->AsHero() : nullptr; }
  virtual void Init();
  virtual void Idle();
  virtual void Move();
  virtual void AttackStart();
  // Called from the animation frames.
  virtual void Attack() {}
  virtual void AttackEnd() { attackTime = 0.0f; }
  virtual bool SkillReady();
  virtual void Skill();
  virtual void SkillExtra(int id) { (void)id; }
  virtual void SkillEnd();
  virtual void Damage(DamageData data);
  virtual void DamageHero(DamageData data);
  virtual void Death();
  virtual void SetStatusEffect(const StatusEffectData& data);
  virtual void Clear();
  virtual float GetAttackSpeed() { return attackSpeed; }
  virtual void BattleReady() {}
  virtual void ChangeState(eUnitState s);
  virtual void DeadProcess();
  virtual void PlayIdleAnimation();
  virtual void PlayRunAnimation();
  virtual void PlayAttackAnimation();
  virtual bool CanSkillCheckForAttack() const;
  virtual void UpdateState(float dt);
  virtual void CheckTarget() {}

  // Damage number and hit flash.
  void ShowDamageEffect(const DamageData& data);
  // The damage number alone, when the player wants them, the hit did damage and this unit shows
  // its numbers.
  void ShowDamageText(const DamageData& data);
  base::Decimal GetDamage(const base::Decimal& damage);
  float GetHeroAtkSpdBuff(int32_t id) const;
  float GetHeroAtkBuff(int32_t id) const;
  void StartShake();
  void ClearShake();
  void SetFlash(float value);

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void RemapRefs(const engine::CloneMap& map) override;

 protected:
  // Plays a state of the body's animator; a missing state is logged once per unit kind.
  void PlayAnimation(const std::string& name);
  void ReturnToSlot();
  // Puts this unit's object back to its pool after `seconds` of game time.
  void ReturnToPoolLater(float seconds);
  // A pooled effect at `position`, scaled to the effect scale, back to its pool after `seconds`.
  static void ShowPoolEffect(ObjectPool::PoolObjectType kind, engine::Vector3 position,
                             float seconds);

 private:
  engine::Task ShakeSequence();
};
