/*
 * A cast ends inside StartSkill: one heal through the battle controller, then one effect on each
 * party hero.
 */
#include "battle/SkillHeal.h"

#include "battle/BattleController.h"
#include "battle/InGameManager.h"
#include "battle/UnitHero.h"
#include "data/Util.h"
#include "data/records/HeroData.h"

void SkillHeal::StartSkill(UnitHero* owner) {
  SkillBase::StartSkill(owner);
  UnitHero* h = hero.Get();
  BattleController* battle = InGameManager::Battle();
  if (h == nullptr || h->data == nullptr || battle == nullptr) return;
  // A maximum of 500 at a rate of 0.2 heals 100.
  battle->Heal(battle->GetHerosMaxHp() * Util::ToDecimal(h->data->SkillRate()));
  for (UnitHero* each : PartyHeroes()) PlayEffectOn(ObjectPool::PoolObjectType::FX_SkillHeal, each->EffectCenterAnchor());
}
