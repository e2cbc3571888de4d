#pragma once
// On a unit's animated body: the animation frames call these by name, and they reach the unit.
// Events that arrive before the unit is bound are ignored.
#include "engine/AnimationClip.h"
#include "engine/Component.h"
#include "engine/Ref.h"

class UnitBase;

class UnitAniEvent : public engine::Component, public engine::IAnimationEventReceiver {
  ENGINE_COMPONENT(UnitAniEvent)

 public:
  engine::Ref<UnitBase> unit;

  void Init(UnitBase* owner);
  void OnAttackEvent();
  void OnAttackEndEvent();
  void OnSkillEvent();
  void OnSkillExtraEvent(int id);
  void OnSkillEndEvent();
  void OnIntroBossAttackEvent();
  void OnIntroBossFinalAttackEvent();

  // A clip event: the handler of that name (unknown names are ignored).
  void OnAnimationEvent(const engine::AnimationEvent& e) override;
  void RemapRefs(const engine::CloneMap& map) override;
};
