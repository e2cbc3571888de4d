#pragma once
// The idle stage battle: the player's current stage over and over, a number of monster waves and
// a treasure chest, with the stage's boss fight as a state of the same controller.
#include "battle/BattleController.h"

class StageMetaData;
class UnitEnemy;

class StageBattleController : public BattleController {
  ENGINE_COMPONENT(StageBattleController)

 public:
  bool isChest = false;
  const StageMetaData* stageData = nullptr;

  void ReadyStage(bool isHeroRefresh) override;
  void EnterStageBoss() override;
  void SpawnEnemyUnit() override;
  void SpawnBossUnit() override;
  void DieAllEnemy(UnitBase* unit) override;
  void LoadBackground() override;
  float GetEnemyHpRate() override;
  int32_t GetEquipReward() override;
  bool GetEquipDropRate() override;
  int64_t GetEnemyCoin() override;
  base::Decimal GetEnemyExp() override;
  int64_t GetEnemyOre() override;
  int64_t GetBossCoin() override;
  base::Decimal GetBossExp() override;
  int64_t GetBossJewel() override;
  int64_t GetBossOre() override;

  base::Decimal GetStageEnemyHp() const;
  base::Decimal GetCurrentEnemyHp() const;
  int32_t GetMonsterID() const;
};
