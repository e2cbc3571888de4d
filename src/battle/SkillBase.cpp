/*
 * Gives the skills their hero link, buff timer, damage figures and ways to hit and show effects.
 * SetHero binds the hero and StartSkill rebinds it and resets the timer; a skill with a timed buff
 * then sets isOn, so that Update counts up to maxTime and calls Clear. Damage is worked out in two
 * steps, attack times rate with the bonuses and then the critical multiplier, and reaches the
 * target as a DamageData through Hit. Effects are borrowed from ObjectPoolManager and handed back
 * after a delay.
 */
#include "battle/SkillBase.h"

#include "base/Random.h"
#include "battle/BattleController.h"
#include "battle/CameraManager.h"
#include "battle/DamageData.h"
#include "battle/InGameManager.h"
#include "battle/ObjectPoolManager.h"
#include "battle/UnitHero.h"
#include "data/DataManager.h"
#include "data/NumberUtil.h"
#include "data/Util.h"
#include "data/records/HeroData.h"
#include "data/spec/SpecEnums.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/ParticleSystem.h"

void SkillBase::Init() {
  isOn = false;
  activeTime = 0.0f;
}

void SkillBase::SetHero(UnitHero* owner) {
  // Runs while `hero` still names the previous owner, so it is that hero's buff data that gets
  // reset; after the assignment the old hero would keep its buffs.
  Clear();
  hero = owner;
  attackCount = 0;
}

// Stops the clock and the coroutines but, unlike Clear, leaves the hero's buffs and isSkill as
// they are.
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
  // The time is tested before it is advanced, so Clear comes one frame after maxTime is reached:
  // with maxTime 4 and frames of 0.5 s, eight frames count up and the ninth clears.
  if (activeTime < maxTime) {
    activeTime += GetNode()->GetEngine()->GetClock().DeltaTime();
  } else {
    Clear();
  }
}

base::Decimal SkillBase::GetHeroSkillDamage(eCriticalType critType) const {
  return WithCritical(SkillDamageBeforeCritical(), critType);
}

base::Decimal SkillBase::SkillDamageBeforeCritical() const {
  const UnitHero* h = hero.Get();
  // Without a hero or its data the rate is 0, which makes the damage zero.
  return SkillDamageBeforeCritical((h && h->data) ? h->data->SkillRate() : 0.0f);
}

base::Decimal SkillBase::GetHeroSkillDamageForRate(eCriticalType critType, float rate) const {
  return WithCritical(SkillDamageBeforeCritical(rate), critType);
}

base::Decimal SkillBase::SkillDamageBeforeCritical(float rate) const {
  UnitHero* h = hero.Get();
  if (h == nullptr) return base::Decimal::Zero();
  // The attack is taken without a critical, because WithCritical applies that step later and it
  // must not count twice.
  base::Decimal s = h->GetHeroAttack(eCriticalType::None) * Util::ToDecimal(rate);
  // The bonus rates are summed before they multiply: an attack of 100 at rate 2 with bonuses of
  // 0.1 and 0.2 gives 200 + 200 * 0.3 = 260, not the 264 of applying them one after the other.
  float b = DataManager::GetOwnHeroRate(eOwnKey::SKILL_DMG) + DataManager::GetBookStatRate(50008) +
            DataManager::GetRuneStatRate(60008) + DataManager::GetSynergyStatRate(eSetBonusType::SKILL_DMG) +
            DataManager::GetHonorStat(eHonorType::SKILL_DMG) +
            DataManager::GetOwnEquipRate(eEquipStatType::SKILL_DMG);
  return s + s * Util::ToDecimal(b);
}

base::Decimal SkillBase::WithCritical(const base::Decimal& plain, eCriticalType critType) const {
  const UnitHero* h = hero.Get();
  if (h == nullptr) return base::Decimal::Zero();
  // Rounding comes after the multiplication: a plain 10.4 at a critical rate of 1.5 gives 15.6 and
  // so 16, whereas rounding first would give 15.
  switch (critType) {
    case eCriticalType::Crit:
      return base::Decimal::Round(plain * Util::ToDecimal(h->GetCriticalDamageRate()));
    case eCriticalType::SuperCrit:
      return base::Decimal::Round(plain * Util::ToDecimal(h->GetCriticalDamageRate()) *
                                  Util::ToDecimal(NumberUtil::SUPER_CRITICAL_MULTIPLE));
    default:
      return base::Decimal::Round(plain);
  }
}

// A derived skill with references of its own must call this and then remap those too, as
// SkillCatScratch does.
void SkillBase::RemapRefs(const engine::CloneMap& map) { map.Remap(hero); }

// Returns Refs and not raw pointers because coroutine skills hold the list across waits, and an
// enemy may be gone by the time its entry is read.
std::vector<engine::Ref<UnitBase>> SkillBase::EnemyList() const {
  std::vector<engine::Ref<UnitBase>> list;
  BattleController* battle = InGameManager::Battle();
  const UnitHero* h = hero.Get();
  if (battle == nullptr || h == nullptr) return list;
  for (UnitBase* unit : battle->FindUnitListForAttack(h, 1)) list.emplace_back(unit);
  return list;
}

UnitBase* SkillBase::NearestEnemy() const {
  BattleController* battle = InGameManager::Battle();
  const UnitHero* h = hero.Get();
  return (battle == nullptr || h == nullptr) ? nullptr : battle->FindUnitForAttack(h);
}

std::vector<UnitHero*> SkillBase::PartyHeroes() {
  std::vector<UnitHero*> heroes;
  BattleController* battle = InGameManager::Battle();
  if (battle == nullptr) return heroes;
  for (const auto& ref : battle->listBattleUnit) {
    UnitBase* unit = ref.Get();
    if (unit == nullptr || unit->Team() != eUnitTeam::Ally) continue;
    if (auto* h = UnitBase::HeroOf(unit)) heroes.push_back(h);
  }
  return heroes;
}

// `count` must be above zero, so callers check for an empty list first; a count of 3 gives 0, 1 or
// 2.
int SkillBase::RandomIndex(size_t count) {
  return base::Random::Gameplay().Range(0, static_cast<int>(count));
}

void SkillBase::RolledHit(UnitBase* target, ObjectPool::PoolObjectType effect, engine::Vector3 gap) {
  UnitHero* h = hero.Get();
  if (h == nullptr || target == nullptr) return;
  // One roll serves both the damage and the type sent with it; rolling twice could mark a plain
  // hit as critical.
  eCriticalType k = h->CanCritical();
  Hit(target, GetHeroSkillDamage(k), k, effect, true, gap);
}

void SkillBase::RolledHit(UnitBase* target, const base::Decimal& plain, ObjectPool::PoolObjectType effect) {
  UnitHero* h = hero.Get();
  if (h == nullptr || target == nullptr) return;
  eCriticalType k = h->CanCritical();
  Hit(target, WithCritical(plain, k), k, effect);
}

void SkillBase::Hit(UnitBase* target, const base::Decimal& damage, eCriticalType critType,
                    ObjectPool::PoolObjectType effect, bool isShowEffect, engine::Vector3 gap) {
  if (target == nullptr) return;
  DamageData hit;
  hit.damage = damage;
  hit.criticalType = critType;
  hit.effect = effect;
  hit.isShowEffect = isShowEffect;
  hit.effectRandomGap = gap;
  target->Damage(hit);
}

void SkillBase::ShakeCamera() {
  if (CameraManager* camera = CameraManager::Instance()) camera->ShakeCamera();
}

void SkillBase::PlayEffect(ObjectPool::PoolObjectType kind, engine::Vector3 position) {
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  if (pool == nullptr) return;
  engine::Node* fx = pool->GetObjectFromPool(kind, position);
  if (fx == nullptr) return;
  fx->SetPosition(position);
  // Pooled copies are reused and PlayEffectOn sets another scale, so it has to be set again on
  // each use.
  fx->localScale = engine::Vector3::One() * NumberUtil::EFFECT_SCALE;
  if (auto* particles = fx->GetComponentInChildren<engine::ParticleSystem>()) particles->Play();
  pool->ReturnObjectToPool(fx, kEffectReturn);
}

void SkillBase::PlayEffectOn(ObjectPool::PoolObjectType kind, engine::Node* anchor) {
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  if (pool == nullptr || anchor == nullptr) return;
  engine::Node* fx = pool->GetObjectFromPool(kind, anchor->GetPosition());
  if (fx == nullptr) return;
  // Parented first, because the local position and scale set next are relative to the anchor.
  fx->SetParent(anchor, false);
  fx->localPosition = engine::Vector3::Zero();
  fx->localScale = engine::Vector3::One();
  if (auto* particles = fx->GetComponentInChildren<engine::ParticleSystem>()) particles->Play();
  pool->ReturnObjectToPool(fx, kEffectReturn);
}

// Also false without a hero. Callers running a series take false as the sign to stop.
bool SkillBase::RandomHit(ObjectPool::PoolObjectType effect, bool withGap) {
  auto list = EnemyList();
  UnitHero* h = hero.Get();
  if (list.empty() || h == nullptr) return false;
  UnitBase* t = list[static_cast<size_t>(RandomIndex(list.size()))].Get();
  eCriticalType k = h->CanCritical();
  // Where the effect shows is cosmetic, so it draws from the cosmetic stream.
  engine::Vector3 gap{withGap ? base::Random::Cosmetic().Range(-0.2f, 0.2f) : 0.0f, 0.0f, 0.0f};
  Hit(t, GetHeroSkillDamage(k), k, effect, true, gap);
  ShakeCamera();
  return true;
}

base::Decimal SkillBase::GrowingDamage(eCriticalType critType, float steps) const {
  const UnitHero* h = hero.Get();
  if (h == nullptr || h->data == nullptr) return base::Decimal::Zero();
  base::Decimal d = GetHeroSkillDamage(eCriticalType::None);
  // The base damage already holds the skill rate once, and the growth comes on top: a base of 200
  // at rate 0.5 with 3 steps gives 200 + 200 * 1.5 = 500. With 0 steps it equals the ordinary
  // skill damage. The value is rounded here and again after a critical.
  base::Decimal v = base::Decimal::Round(d + d * Util::ToDecimal(h->data->SkillRate() * steps));
  switch (critType) {
    case eCriticalType::Crit:
      return base::Decimal::Round(v * Util::ToDecimal(h->GetCriticalDamageRate()));
    case eCriticalType::SuperCrit:
      return base::Decimal::Round(v * Util::ToDecimal(h->GetCriticalDamageRate()) *
                                  Util::ToDecimal(NumberUtil::SUPER_CRITICAL_MULTIPLE));
    default:
      return v;
  }
}
