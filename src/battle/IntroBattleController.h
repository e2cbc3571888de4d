#pragma once
// The prologue battle: eight strong heroes against a few monster waves and a boss whose final blow
// fells the party. Its end (or the boss's death) clears the player's intro flag, saves it and
// moves into the stage battle; every pending step of that ending belongs to this controller, so
// leaving the intro (a confirmed skip) cancels it.
#include <cstdint>

#include "battle/BattleController.h"

class IntroStageMetaData;

class IntroBattleController : public BattleController {
  ENGINE_COMPONENT(IntroBattleController)

 public:
  // Seconds from the party's fall to the closing dimmers, and from the dimmers to the stage.
  static constexpr double kGameOverDelay = 3.0;
  static constexpr double kStageDelay = 1.0;
  static constexpr int32_t kHeroStar = 14;

  void ReadyStage(bool isHeroRefresh) override;
  void DamageIntroHero(DamageData data, int32_t idFinal) override;
  bool StartHeroSkill(const HeroData& data) override;
  void GiveUp() override;
  void SpawnEnemyUnit() override;
  void DieAllEnemy(UnitBase* unit) override;
  void SpawnHeroUnit() override;
  void LoadBackground() override;
  void GameOver() override;
  UnitHero* CreateHero(int32_t heroID, engine::Node* parent, bool isLeader) override;

  // The intro pool of hero `id` (the prologue's eight heroes), else `id` itself.
  static int32_t GetIntoHeroType(int32_t id);

 private:
  void FinishIntro();
  bool isEnding = false;
};
