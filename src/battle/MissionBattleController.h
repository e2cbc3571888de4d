#pragma once
// The mission battle: the next step of the first unfinished mission stage, a few monster waves
// and a boss within a time limit. Beating the boss clears the step, spends a scroll and pays the
// boss's jewels and stones; the monsters pay nothing and do not hit the party.
#include "battle/BattleController.h"

class MissionData;
class MissionMetaData;

class MissionBattleController : public BattleController {
  ENGINE_COMPONENT(MissionBattleController)

 public:
  MissionData* missionData = nullptr;

  void ReadyStage(bool isHeroRefresh) override;
  float GetEnemyHpRate() override;
  void SpawnEnemyUnit() override;
  void DieAllEnemy(UnitBase* unit) override;
  void LoadBackground() override;
  int64_t GetBossStone() override;
  int64_t GetBossJewel() override;

  base::Decimal GetStageEnemyHp() const;
  base::Decimal GetCurrentEnemyHp() const;
  int32_t GetMonsterID() const;
  void AddMissionProgress();

 private:
  // The Mission row of the step being played, or nullptr.
  const MissionMetaData* Row() const;
};
