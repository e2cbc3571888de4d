#include "battle/SkillBase.h"

#include "battle/UnitHero.h"
#include "data/DataManager.h"
#include "data/NumberUtil.h"
#include "data/Util.h"
#include "data/records/HeroData.h"
#include "data/spec/SpecEnums.h"
#include "engine/Engine.h"
#include "engine/Node.h"

void SkillBase::Init() {
  isOn = false;
  activeTime = 0.0f;
}

void SkillBase::SetHero(UnitHero* owner) {
  Clear();
  hero = owner;
  attackCount = 0;
}

void SkillBase::Cancel() {
  activeTime = 0.0f;
  isOn = false;
  StopAllCoroutines();
}

void SkillBase::Clear() {
  if (UnitHero* h = hero.Get()) {
    activeTime = 0.0f;
    isOn = false;
    isSkill = false;
    h->Buff().InitData();
  }
  StopAllCoroutines();
}

void SkillBase::StartSkill(UnitHero* owner) {
  hero = owner;
  activeTime = 0.0f;
  isOn = false;
}

void SkillBase::Update() {
  if (!isOn) return;
  if (activeTime < maxTime) {
    activeTime += GetNode()->GetEngine()->GetClock().DeltaTime();
  } else {
    Clear();
  }
}

base::Decimal SkillBase::GetHeroSkillDamage(eCriticalType critType) const {
  const UnitHero* h = hero.Get();
  float rate = (h && h->data) ? h->data->SkillRate() : 0.0f;
  return GetHeroSkillDamageForRate(critType, rate);
}

base::Decimal SkillBase::GetHeroSkillDamageForRate(eCriticalType critType, float rate) const {
  UnitHero* h = hero.Get();
  if (h == nullptr) return base::Decimal::Zero();
  base::Decimal s = h->GetHeroAttack(eCriticalType::None) * Util::ToDecimal(rate);
  float b = DataManager::GetOwnHeroRate(eOwnKey::SKILL_DMG) + DataManager::GetBookStatRate(50008) +
            DataManager::GetRuneStatRate(60008) + DataManager::GetSynergyStatRate(eSetBonusType::SKILL_DMG) +
            DataManager::GetHonorStat(eHonorType::SKILL_DMG) +
            DataManager::GetOwnEquipRate(eEquipStatType::SKILL_DMG);
  s = s + s * Util::ToDecimal(b);
  switch (critType) {
    case eCriticalType::Crit:
      return base::Decimal::Round(s * Util::ToDecimal(h->GetCriticalDamageRate()));
    case eCriticalType::SuperCrit:
      return base::Decimal::Round(s * Util::ToDecimal(h->GetCriticalDamageRate()) *
                                  Util::ToDecimal(NumberUtil::SUPER_CRITICAL_MULTIPLE));
    default:
      return base::Decimal::Round(s);
  }
}

void SkillBase::RemapRefs(const engine::CloneMap& map) { map.Remap(hero); }
