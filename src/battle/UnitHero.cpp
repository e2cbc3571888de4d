/*
 * Runs a party hero: its stats, critical hits, skill and cooldown. Each frame it checks its
 * target, steps the unit state and then the cooldown. skillCoolTime counts up from 0 to the hero's
 * cooldown and holds -1 while a skill runs: Skill sets -1, SkillEnd sets 0, and BattleReady clears
 * a -1 left by a skill cut short. Damage is worked out afresh from DataManager on each hit, so a
 * stat change counts from the next blow.
 */
#include "battle/UnitHero.h"

#include <algorithm>
#include <cmath>

#include "base/Random.h"
#include "battle/BattleController.h"
#include "battle/BattleTrace.h"
#include "battle/DamageData.h"
#include "battle/InGameManager.h"
#include "battle/SkillBase.h"
#include "battle/UnitGauge.h"
#include "data/DataManager.h"
#include "data/NumberUtil.h"
#include "data/SoundManager.h"
#include "data/SpecDataManager.h"
#include "data/Util.h"
#include "data/records/GuideMissionData.h"
#include "data/records/HeroData.h"
#include "data/records/UserData.h"
#include "data/spec/GuideMissionMetaData.h"
#include "data/spec/HeroMetaData.h"
#include "data/spec/SpecEnums.h"
#include "engine/Engine.h"

namespace {

using base::Decimal;

Decimal R(const Decimal& x) { return Decimal::Round(x); }
Decimal D(float rate) { return Util::ToDecimal(rate); }

}  // namespace

int32_t UnitHero::SkillCoolTime() const {
  if (data == nullptr) return 0;
  // Whole seconds left, cut down rather than rounded: 7.5 s elapsed of 10 gives 2.
  float left = std::max(0.0f, data->SkillCoolTime() - skillCoolTime);
  return static_cast<int32_t>(left);
}

float UnitHero::SkillRate() const {
  if (data == nullptr) return 0.0f;
  float cool = data->SkillCoolTime();
  // Without a cooldown the rate is full, except during a skill, when the negative clock is passed
  // through; the last line does likewise, giving -0.1 for a 10 s cooldown.
  if (cool <= 0.0f) return skillCoolTime < 0.0f ? skillCoolTime : 1.0f;
  return std::min(skillCoolTime / cool, 1.0f);
}

void UnitHero::Init() {
  UnitBase::Init();
  team = eUnitTeam::Ally;
  buff = UnitBuff{};
}

void UnitHero::SetData(HeroData* heroData) {
  data = heroData;
  const SpecDataManager* spec = SpecDataManager::Instance();
  metaData = (spec && data) ? spec->GetHeroMetaData(data->id) : nullptr;
  skill = GetNode()->GetComponent<SkillBase>();
  if (SkillBase* s = skill.Get()) s->SetHero(this);
  // With no spec row, speed and range keep the values they had, and the cooldown clock stays
  // still.
  if (metaData != nullptr) {
    attackSpeed = metaData->atkSpd;
    attackRange = metaData->atkRange;
  }
  maxHp = hp = Decimal(data ? data->Hp() : int64_t{0});
  skillCoolTime = 0.0f;
  if (UnitGauge* g = gauge.Get()) g->Init(this);
}

void UnitHero::SetLeader(bool isLeader) {
  if (isLeader) leader = engine::Ref<UnitHero>(this);
}

void UnitHero::SetSkillCoolTimeCharge() {
  if (data != nullptr) skillCoolTime = data->SkillCoolTime();
}

void UnitHero::UpgradeData() {
  if (data == nullptr) return;
  Decimal newMax(data->Hp());
  if (maxHp > Decimal::Zero()) {
    // Keeps the health fraction when the maximum changes: 50 of 100 becomes 125 of 250.
    Decimal r = hp / maxHp;
    hp = Decimal::Truncate(newMax * r);
  } else {
    hp = newMax;
  }
  maxHp = newMax;
}

void UnitHero::ChangeLayer(int32_t index) {
  if (engine::Node* body = trBody.Get()) body->layer = index;
}

// Each rate bonus is taken from the running total and rounded before the next, so they compound
// and their order matters: 100 with 10% and then 20% gives 110, then 132, not 130. Rates added
// together inside one line do not compound with each other.
base::Decimal UnitHero::GetHeroAttack(eCriticalType critType) {
  const HeroData* tavrin = DataManager::TavrinData();
  Decimal a(tavrin ? tavrin->GetTavrinAtk() : int64_t{0});
  a += Decimal::Truncate(DataManager::GetTrainingStat(eTrainingType::ATTACK));
  a += R(a * DataManager::GetTrainingStat(eTrainingType::ATTACK_RATE));
  a += R(a * D(DataManager::GetOwnHeroRate(eOwnKey::ATTACK)));
  a += R(a * D(DataManager::GetWeaponRate() + DataManager::GetOwnEquipRate(eEquipStatType::ATTACK_RATE)));
  // Unlike the bonuses around it, this rate scales the whole total: 1.0 leaves it unchanged, and
  // that is the fallback without data.
  a = R(a * D(data ? data->AtkRate() : 1.0f));
  a += R(a * D(DataManager::GetBookStatRate(50001)));
  a += R(a * D(DataManager::GetRuneStatRate(60001)));
  a += R(a * D(DataManager::GetSynergyStatRate(eSetBonusType::ATTACK_RATE)));
  a += R(a * D(DataManager::GetAwakenDataStat(eAwakenType::ATK_RATE)));
  a += R(a * D(DataManager::GetHonorStat(eHonorType::ATTACK_RATE)));
  a = a * D(DataManager::GetPromotionMultiple());
  a += R(a * D(GetHeroAtkBuff(10004) + GetHeroAtkBuff(12004)));
  switch (critType) {
    case eCriticalType::Crit:
      return R(a * D(GetCriticalDamageRate()));
    case eCriticalType::SuperCrit:
      return R(a * D(GetCriticalDamageRate()) * D(NumberUtil::SUPER_CRITICAL_MULTIPLE));
    default:
      return a;
  }
}

float UnitHero::GetCriticalDamageRate() const {
  return DataManager::GetOwnHeroRate(eOwnKey::CRIT_DMG) + 2.0f +
         DataManager::GetTrainingDataStat(eTrainingType::CRIT_DMG) +
         DataManager::GetOwnEquipRate(eEquipStatType::CRIT_DMG) + DataManager::GetBookStatRate(50007) +
         DataManager::GetRuneStatRate(60007) + DataManager::GetSynergyStatRate(eSetBonusType::CRIT_DMG);
}

// Super critical is rolled first, and a failed roll is followed by a separate one for the normal
// critical. The comparison is strict, so a rate of 0 cannot succeed.
eCriticalType UnitHero::CanCritical() {
  base::Random& rng = base::Random::Gameplay();
  float superRate = DataManager::GetTrainingDataStat(eTrainingType::SUPER_CRIT_RATE) + 0.0f;
  if (superRate * 100.0f > static_cast<float>(rng.Range(0, 100))) return eCriticalType::SuperCrit;
  float critRate = DataManager::GetTrainingDataStat(eTrainingType::CRIT_RATE) + 0.0f;
  if (critRate * 100.0f > static_cast<float>(rng.Range(0, 100))) return eCriticalType::Crit;
  return eCriticalType::None;
}

float UnitHero::GetAddAtkSpdRate() const {
  return GetHeroAtkSpdBuff(10002) + GetHeroAtkSpdBuff(11004) +
         DataManager::GetOwnHeroRate(eOwnKey::ATTACK_SPD) + DataManager::GetBookStatRate(50002) +
         DataManager::GetRuneStatRate(60002) + DataManager::GetAwakenDataStat(eAwakenType::ATK_SPD_RATE) +
         DataManager::GetGloveRate() + DataManager::GetSynergyStatRate(eSetBonusType::ATTACK_SPD);
}

float UnitHero::GetAttackSpeed() {
  float s = attackSpeed;
  return s * (s + GetAddAtkSpdRate());
}

void UnitHero::Attack() {
  UnitBase* t = target.Get();
  if (t == nullptr || t->Dead()) return;
  eCriticalType k = CanCritical();
  DamageData hit;
  hit.damage = GetHeroAttack(k);
  hit.criticalType = k;
  BattleTrace::Event("attack", this, t, hit.damage, k);
  t->Damage(hit);
  if (SkillBase* s = skill.Get()) s->AddAttackCount();
}

bool UnitHero::SkillReady() {
  UnitBase::SkillReady();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(eSoundID::sfx_hero_skill_active);
  BattleTrace::Event("skill", this);
  // This hero's skill starts and ends within this call, with SkillEnd last so the clock leaves -1
  // and starts again from 0.
  if (data != nullptr && data->id == 10004) {
    Skill();
    SkillEnd();
    return false;
  }
  return true;
}

void UnitHero::Skill() {
  skillCoolTime = -1.0f;
  if (SkillBase* s = skill.Get()) s->StartSkill(this);
}

void UnitHero::SkillExtra(int id) {
  if (SkillBase* s = skill.Get()) s->SkillExtra(id);
}

void UnitHero::SkillEnd() {
  ChangeState(eUnitState::SkillEnd);
  skillCoolTime = 0.0f;
}

void UnitHero::Clear() {
  UnitBase::Clear();
  if (SkillBase* s = skill.Get()) s->Clear();
}

void UnitHero::BattleReady() {
  ChangeState(eUnitState::Ready);
  if (SkillBase* s = skill.Get()) s->Cancel();
  const UserData* user = DataManager::User();
  if (user != nullptr && user->guideMission) {
    const GuideMissionData& mission = *user->guideMission;
    const GuideMissionMetaData* row = mission.MetaData();
    // A hero starts charged while the current guide mission is unfinished and its type is no later
    // than USE_SKILL in the enum.
    if (!mission.IsDone() && row != nullptr &&
        static_cast<int32_t>(row->type) <= static_cast<int32_t>(GuideMissionType::USE_SKILL)) {
      SetSkillCoolTimeCharge();
      return;
    }
  }
  // A skill cancelled above may not reach SkillEnd, so the -1 is cleared here; otherwise the
  // cooldown would stay stopped.
  if (skillCoolTime == -1.0f) skillCoolTime = 0.0f;
}

void UnitHero::CheckSkillCoolTime(float dt) {
  if (data == nullptr || data->id == TITLE_HERO_ID) return;
  if (skillCoolTime < 0.0f || metaData == nullptr) return;
  float cool = data->SkillCoolTime();
  // The call that fills the clock returns, so an automatic skill starts on the next call at the
  // earliest. Until then, or without auto play, the clock stays full.
  if (skillCoolTime < cool) {
    skillCoolTime += dt;
    return;
  }
  BattleController* battle = InGameManager::Battle();
  DataManager* dm = DataManager::Instance();
  if (battle != nullptr && battle->State() == eBattleState::Battle && cool > 0.0f &&
      skillCoolTime > -1.0f && battle->CanReadySkillHero() && dm != nullptr && dm->isAutoPlay) {
    battle->StartHeroSkill(*data);
  }
}

void UnitHero::Update() {
  // The target is checked first so the state step works with the current one. UpdateState is
  // called here because this override does not run UnitBase::Update.
  CheckTarget();
  float dt = GetNode()->GetEngine()->GetClock().DeltaTime();
  UpdateState(dt);
  CheckSkillCoolTime(dt);
  if (engine::Node* fx = goAwakenEffect.Get()) {
    bool active = InGameManager::AwakenState() == eAwakenState::ACTIVE;
    if (fx->activeSelf() != active) fx->SetActive(active);
  }
}

void UnitHero::RemapRefs(const engine::CloneMap& map) {
  UnitBase::RemapRefs(map);
  map.Remap(goAwakenEffect);
  map.Remap(skill);
}
