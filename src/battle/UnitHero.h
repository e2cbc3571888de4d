#pragma once
// The fighting unit of one hero of the party. A hero owns no health in the fight (the party
// shares one pool in the battle controller); it owns its attack with every bonus of the player's
// progress, its critical rolls, its attack speed, its skill charge and automatic skill use, its
// share of party buffs, and the awaken glow.
#include <cstdint>

#include "base/Decimal.h"
#include "battle/UnitBase.h"
#include "battle/DamageData.h"
#include "battle/UnitBuff.h"
#include "battle/eCriticalType.h"

class HeroData;
class HeroMetaData;
class SkillBase;

class UnitHero : public UnitBase {
  ENGINE_COMPONENT(UnitHero)

 public:
  static constexpr int32_t TITLE_HERO_ID = 10001;

  // The party leader's unit in the running battle, or nullptr.
  static UnitHero* Leader() { return leader.Get(); }
  static void ResetLeader() { leader.Reset(); }

  HeroData* data = nullptr;
  UnitBuff buff;
  engine::Ref<SkillBase> skill;
  float skillCoolTime = 0.0f;
  engine::Ref<engine::Node> goAwakenEffect;
  const HeroMetaData* metaData = nullptr;

  HeroData* Data() const { return data; }
  const UnitBuff& Buff() const { return buff; }
  UnitBuff& Buff() { return buff; }
  // Whole seconds until the skill is charged (the full cool time plus one while it runs).
  int32_t SkillCoolTime() const;
  // Skill charge, up to 1; negative while the skill runs.
  float SkillRate() const;

  void SetData(HeroData* heroData);
  void SetLeader(bool isLeader);
  // Fills the skill charge, so that the skill is ready at once.
  void SetSkillCoolTimeCharge();
  void UpgradeData();
  void UpdateStarData() {}
  void RecoveryFull() { hp = maxHp; }
  void ChangeLayer(int32_t index);

  // A scripted blow of the intro boss on this hero; an ordinary hero shows it as any hit.
  virtual void DamageIntroHero(DamageData data) { DamageHero(data); }
  virtual base::Decimal GetHeroAttack(eCriticalType critType);
  virtual eCriticalType CanCritical();
  virtual void CheckSkillCoolTime(float dt);
  float GetCriticalDamageRate() const;
  float GetAddAtkSpdRate() const;

  UnitHero* AsHero() override { return this; }
  void Init() override;
  void Attack() override;
  bool SkillReady() override;
  void Skill() override;
  void SkillExtra(int id) override;
  void SkillEnd() override;
  void Clear() override;
  float GetAttackSpeed() override;
  void BattleReady() override;

  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  static inline engine::Ref<UnitHero> leader;
};
