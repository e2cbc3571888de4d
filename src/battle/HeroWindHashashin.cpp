/*
 * Gives the hero a charged mode for as long as its skill window is open. Blows in the window deal
 * skill damage to the current target and are counted on the skill, and the idle, run and attack
 * animations switch to their charged forms. The skill's extra event starts a coroutine that
 * strikes the enemies one after another.
 */
#include "battle/HeroWindHashashin.h"

#include "battle/BattleController.h"
#include "battle/CameraManager.h"
#include "battle/DamageData.h"
#include "battle/InGameManager.h"
#include "battle/SkillBase.h"

bool HeroWindHashashin::InWindow() const {
  const SkillBase* s = skill.Get();
  return s != nullptr && s->IsSkill();
}

void HeroWindHashashin::Attack() {
  SkillBase* s = skill.Get();
  if (!InWindow()) {
    UnitHero::Attack();
    return;
  }
  // InWindow() has already shown that the skill exists, so only the target needs checking here.
  UnitBase* t = target.Get();
  if (t == nullptr || t->Dead()) return;
  eCriticalType k = CanCritical();
  DamageData hit;
  hit.damage = s->GetHeroSkillDamage(k);
  hit.criticalType = k;
  hit.effect = ObjectPool::PoolObjectType::FX_SkillWindElemental;
  t->Damage(hit);
  // Reached only after a blow was dealt, so a missing or dead target does not use up the count.
  s->AddAttackCount();
  if (CameraManager* camera = CameraManager::Instance()) camera->ShakeCamera();
}

void HeroWindHashashin::SkillExtra(int id) {
  (void)id;
  // Checked first because the strike runs as a coroutine on this node, which has to be active for
  // it.
  if (GetNode()->activeInHierarchy()) StartCoroutine(FinalStrike());
}

engine::Task HeroWindHashashin::FinalStrike() {
  BattleController* battle = InGameManager::Battle();
  if (battle == nullptr) co_return;
  std::vector<UnitBase*> found = battle->FindUnitListForAttack(this, 1);
  // The loop sleeps between strikes and units may vanish meanwhile. Refs let it notice, and the
  // skill is fetched anew on each pass for the same reason.
  std::vector<engine::Ref<UnitBase>> targets(found.begin(), found.end());
  for (const auto& ref : targets) {
    UnitBase* t = ref.Get();
    SkillBase* s = skill.Get();
    if (t == nullptr || s == nullptr) continue;
    eCriticalType k = CanCritical();
    DamageData hit;
    hit.damage = s->GetHeroSkillDamage(k);
    hit.criticalType = k;
    hit.effect = ObjectPool::PoolObjectType::FX_SkillWindElementalFinal;
    t->Damage(hit);
    if (CameraManager* camera = CameraManager::Instance()) camera->ShakeCamera();
    // Three targets are struck at 0, 0.1 and 0.2 s. A skipped target costs no wait.
    co_await engine::WaitForSeconds{kFinalStrikeGap};
  }
}

void HeroWindHashashin::PlayIdleAnimation() { PlayAnimation(InWindow() ? "Idle_c" : "Idle"); }
void HeroWindHashashin::PlayRunAnimation() { PlayAnimation(InWindow() ? "Run_c" : "Run"); }
void HeroWindHashashin::PlayAttackAnimation() { PlayAnimation(InWindow() ? "Attack_c" : "Attack"); }
