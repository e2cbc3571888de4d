#pragma once
// The bandit raid: a row of identical bandits met one at a time, each within its own time limit
// and the whole raid within an overall time. Every bandit pays medals at once; beating them all
// opens the next raid stage, and the best medal count of a run is kept.
#include "battle/BattleController.h"
#include "data/spec/BanditMetaData.h"

class BanditBattleController : public BattleController {
  ENGINE_COMPONENT(BanditBattleController)

 public:
  // Seconds left of the raid's overall time; -1 once it has run out.
  float clearActiveBanditTime = -1.0f;
  float clearMaxBanditTime = 0.0f;
  BanditMetaData banditData;

  void ReadyStage(bool isHeroRefresh) override;
  float GetEnemyHpRate() override;
  void GiveUp() override;
  void SpawnEnemyUnit() override;
  void DieAllEnemy(UnitBase* unit) override;
  void ReadyWave() override;
  eRewardType GetEnemyRewardType() override { return eRewardType::MEDAL; }
  // Keeps the background of the battle before (its tiles lined up to the party again).
  void LoadBackground() override;
  int64_t GetEnemyMedal() override;

  // Whole seconds left of the overall time (truncated), -1 once it ran out.
  int32_t ClearBanditTime() const { return static_cast<int32_t>(clearActiveBanditTime); }
  base::Decimal GetCurrentEnemyHp() const { return LiveEnemyHp(); }
  void CheckBestMedal();
  void SetBanditStage();
  void AddBanditStage();

 protected:
  void StepBattle(float dt) override;

 private:
  bool hasRow = false;
};
