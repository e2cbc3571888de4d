/*
 * Turns the named events of an animation clip into calls on the bound unit. OnAnimationEvent picks
 * a handler by its exact name, and the handler forwards the call only if the unit reference still
 * resolves. UnitBase::Init binds the unit through Init.
 */
#include "battle/UnitAniEvent.h"

#include "battle/UnitBase.h"
#include "battle/UnitIntroBoss.h"

void UnitAniEvent::OnAnimationEvent(const engine::AnimationEvent& e) {
  const std::string& name = e.functionName;
  if (name == "OnAttackEvent") OnAttackEvent();
  else if (name == "OnAttackEndEvent") OnAttackEndEvent();
  else if (name == "OnSkillEvent") OnSkillEvent();
  else if (name == "OnSkillExtraEvent") OnSkillExtraEvent(e.intParameter);
  else if (name == "OnSkillEndEvent") OnSkillEndEvent();
  else if (name == "OnIntroBossAttackEvent") OnIntroBossAttackEvent();
  else if (name == "OnIntroBossFinalAttackEvent") OnIntroBossFinalAttackEvent();
}

void UnitAniEvent::Init(UnitBase* owner) { unit = owner; }

void UnitAniEvent::OnAttackEvent() {
  if (UnitBase* u = unit.Get()) u->Attack();
}
void UnitAniEvent::OnAttackEndEvent() {
  if (UnitBase* u = unit.Get()) u->AttackEnd();
}
void UnitAniEvent::OnSkillEvent() {
  if (UnitBase* u = unit.Get()) u->Skill();
}
void UnitAniEvent::OnSkillExtraEvent(int id) {
  if (UnitBase* u = unit.Get()) u->SkillExtra(id);
}
void UnitAniEvent::OnSkillEndEvent() {
  if (UnitBase* u = unit.Get()) u->SkillEnd();
}
void UnitAniEvent::OnIntroBossAttackEvent() {
  // The cast gives null for any other kind of unit, so the event does nothing there.
  if (auto* boss = dynamic_cast<UnitIntroBoss*>(unit.Get())) boss->StartIntroAttack();
}
void UnitAniEvent::OnIntroBossFinalAttackEvent() {
  if (auto* boss = dynamic_cast<UnitIntroBoss*>(unit.Get())) boss->StartIntroFinalAttack();
}

// Lets a copied body refer to the unit of its own copy.
void UnitAniEvent::RemapRefs(const engine::CloneMap& map) { map.Remap(unit); }
