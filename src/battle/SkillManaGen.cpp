/*
 * A cast ends inside StartSkill: one sum of mana for the battle controller, then one effect on
 * each party hero.
 */
#include "battle/SkillManaGen.h"

#include "battle/BattleController.h"
#include "battle/InGameManager.h"
#include "battle/UnitHero.h"
#include "data/records/HeroData.h"

void SkillManaGen::StartSkill(UnitHero* owner) {
  SkillBase::StartSkill(owner);
  UnitHero* h = hero.Get();
  BattleController* battle = InGameManager::Battle();
  if (h == nullptr || h->data == nullptr || battle == nullptr) return;
  // A maximum of 25 at a rate of 0.3 is 7.5, so 7 mana.
  battle->AddMana(static_cast<int32_t>(h->data->SkillRate() * static_cast<float>(battle->GetMaxMana())));
  for (UnitHero* each : PartyHeroes()) PlayEffectOn(ObjectPool::PoolObjectType::FX_SkillManaGen, each->EffectCenterAnchor());
}
