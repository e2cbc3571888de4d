#pragma once
// The resource dungeons: a level of monster waves and a boss within a time limit. Every monster
// pays the dungeon's resource, the boss pays gold, experience and ore, and beating the highest
// open level opens the next one.
#include "battle/BattleController.h"
#include "data/spec/DungeonMetaData.h"

class DungeonBattleController : public BattleController {
  ENGINE_COMPONENT(DungeonBattleController)

 public:
  DungeonMetaData dungeonData;

  void ReadyStage(bool isHeroRefresh) override;
  float GetEnemyHpRate() override;
  void SpawnEnemyUnit() override;
  void DieAllEnemy(UnitBase* unit) override;
  eRewardType GetEnemyRewardType() override;
  void LoadBackground() override;
  int64_t GetEnemyCoin() override { return dungeonData.gold; }
  base::Decimal GetEnemyExp() override { return dungeonData.exp; }
  int64_t GetEnemyOre() override { return dungeonData.ore; }
  int64_t GetBossCoin() override { return dungeonData.boss_gold; }
  base::Decimal GetBossExp() override { return base::Decimal(dungeonData.boss_exp); }
  int64_t GetBossOre() override { return dungeonData.boss_ore; }

  base::Decimal GetStageEnemyHp() const;
  base::Decimal GetCurrentEnemyHp() const;
  int32_t GetMonsterID() const { return PickMonsterID(dungeonData.monster_pool_id); }
  void AddDungeonProgress();
};
