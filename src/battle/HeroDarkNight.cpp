/*
 * Swaps the hero's single blow for one on every target the battle controller returns while its
 * skill window is open, with a matching animation. Outside the window the base attack runs
 * unchanged.
 */
#include "battle/HeroDarkNight.h"

#include "battle/BattleController.h"
#include "battle/CameraManager.h"
#include "battle/DamageData.h"
#include "battle/InGameManager.h"
#include "battle/SkillBase.h"

// A hero without a skill never has an open window.
bool HeroDarkNight::InWindow() const {
  const SkillBase* s = skill.Get();
  return s != nullptr && s->IsSkill();
}

void HeroDarkNight::Attack() {
  if (!InWindow()) {
    UnitHero::Attack();
    return;
  }
  BattleController* battle = InGameManager::Battle();
  if (battle == nullptr) return;
  std::vector<UnitBase*> targets = battle->FindUnitListForAttack(this, 1);
  if (targets.empty()) return;
  // Damage can remove units, so the list is held as Refs and a target that has gone is skipped.
  std::vector<engine::Ref<UnitBase>> refs(targets.begin(), targets.end());
  bool first = true;
  for (const auto& ref : refs) {
    UnitBase* t = ref.Get();
    if (t == nullptr) continue;
    // Rolled per target, so one swing can be critical on some enemies and plain on others.
    eCriticalType k = CanCritical();
    DamageData hit;
    hit.damage = GetHeroAttack(k);
    hit.criticalType = k;
    // Only the first unit actually struck shows the skill effect, so a swing at many enemies plays
    // it once.
    hit.effect = first ? ObjectPool::PoolObjectType::FX_SkillShadowAttack : ObjectPool::PoolObjectType::NONE;
    first = false;
    t->Damage(hit);
  }
  if (CameraManager* camera = CameraManager::Instance()) camera->ShakeCamera();
}

void HeroDarkNight::PlayAttackAnimation() { PlayAnimation(InWindow() ? "SkillAttack" : "Attack"); }
