#pragma once
// The promotion battle: one boss, the next class level's, within a time limit. Winning raises the
// player's class level; it pays nothing else.
#include "battle/BattleController.h"

class ClassUpMetaData;

class PromotionBattleController : public BattleController {
  ENGINE_COMPONENT(PromotionBattleController)

 public:
  const ClassUpMetaData* classUpData = nullptr;

  void ReadyStage(bool isHeroRefresh) override;
  float GetEnemyHpRate() override;
  void SpawnEnemyUnit() override;
  void DieAllEnemy(UnitBase* unit) override;
  void LoadBackground() override;

  base::Decimal GetCurrentEnemyHp() const;
};
