/*
 * Runs a dungeon level as a fixed number of monster waves followed by one boss wave. ReadyStage
 * copies the chosen level and derives the wave count and health total from it, then the base
 * controller readies the stage. When a wave is wiped out, DieAllEnemy either moves on to the next
 * one or ends the dungeon and returns to the stage battle. isBoss splits the two phases: it
 * decides which health total applies and which way the progress bar runs.
 */
#include "battle/DungeonBattleController.h"

#include <cstdint>

#include "base/Format.h"
#include "base/Log.h"
#include "battle/BackgroundManager.h"
#include "battle/BattleTrace.h"
#include "battle/EnemyData.h"
#include "battle/InGameManager.h"
#include "battle/UnitEnemy.h"
#include "data/DataManager.h"
#include "data/LanguageManager.h"
#include "data/MissionManager.h"
#include "data/SoundManager.h"
#include "data/records/UserData.h"
#include "popups/PopupOpener.h"

using base::Decimal;

void DungeonBattleController::ReadyStage(bool isHeroRefresh) {
  // isBoss and dungeonData have to be set before the health total, which reads both, and all of it
  // before the base ReadyStage, so that the base works with this level's values.
  isBoss = false;
  dungeonData = InGameManager::DungeonData().data;
  // The extra wave is the boss: a level with 5 monster waves has maxWave 6.
  maxWave = dungeonData.wave + 1;
  enemySpawnCount = dungeonData.spawn_cnt;
  enemyAllHp = GetStageEnemyHp();
  BattleController::ReadyStage(isHeroRefresh);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayDungeon();
  clearActiveTime = 0.0f;
  clearCompleteTime = dungeonData.clear_time;
}

// In the monster phase this covers all waves together: 100 hp, 5 waves and 4 spawns give 2000. In
// the boss phase it is the boss's health alone.
base::Decimal DungeonBattleController::GetStageEnemyHp() const {
  if (isBoss) return dungeonData.boss_hp;
  return dungeonData.hp * (Decimal(dungeonData.wave) * Decimal(dungeonData.spawn_cnt));
}

// Waves still to come count at full health, and the current one by what is alive. In wave 3 of 5,
// with 4 monsters of 100 hp, waves 4 and 5 add 800 to the living enemies' health.
base::Decimal DungeonBattleController::GetCurrentEnemyHp() const {
  Decimal sum;
  if (!isBoss) {
    for (int32_t w = wave + 1; w <= dungeonData.wave; ++w) sum += dungeonData.hp * Decimal(dungeonData.spawn_cnt);
  }
  return sum + LiveEnemyHp();
}

float DungeonBattleController::GetEnemyHpRate() {
  if (enemyAllHp <= Decimal::Zero()) return 0.0f;
  float share = (GetCurrentEnemyHp() / enemyAllHp).ToFloat();
  return isBoss ? share : 1.0f - share;
}

eRewardType DungeonBattleController::GetEnemyRewardType() {
  switch (dungeonData.type) {
    case eDungeonType::GOLD:
      return eRewardType::COIN;
    case eDungeonType::EXP:
      return eRewardType::EXP;
    case eDungeonType::ORE:
      return eRewardType::ORE;
    default:
      return eRewardType::NONE;
  }
}

void DungeonBattleController::SpawnEnemyUnit() {
  if (wave == maxWave) {
    isBoss = true;
    EnemyData data;
    data.hp = dungeonData.boss_hp;
    data.atk = dungeonData.boss_atk;
    SpawnBoss(dungeonData.boss_id, data, "Dungeon battle");
    // Worked out again now that isBoss is set, so the rate is measured against the boss's health
    // and no longer against the waves'.
    enemyAllHp = GetStageEnemyHp();
    return;
  }
  for (int32_t i = 0; i < enemySpawnCount; ++i) {
    EnemyData data;
    data.hp = dungeonData.hp;
    SpawnMonster(GetMonsterID(), data, i, "Dungeon battle");
  }
}

// The counter holds the highest open level of this dungeon type. If it is 4, beating level 4 makes
// it 5 and reports 4 to the guide mission; beating level 3 changes nothing. The INT32_MAX test
// keeps the increment from overflowing.
void DungeonBattleController::AddDungeonProgress() {
  UserData* user = DataManager::User();
  if (user == nullptr) return;
  int32_t* counter = nullptr;
  GuideMissionType guide{};
  switch (dungeonData.type) {
    case eDungeonType::GOLD:
      counter = &user->dungeonGoldClear;
      guide = GuideMissionType::CLEAR_DUNGEON_LV_GOLD;
      break;
    case eDungeonType::EXP:
      counter = &user->dungeonExpClear;
      guide = GuideMissionType::CLEAR_DUNGEON_LV_EXP;
      break;
    case eDungeonType::ORE:
      counter = &user->dungeonOreClear;
      guide = GuideMissionType::CLEAR_DUNGEON_LV_ORE;
      break;
    default:
      return;
  }
  // Only beating the highest open level opens the next one.
  if (*counter != dungeonData.stage_id || *counter == INT32_MAX) return;
  *counter += 1;
  if (MissionManager* missions = MissionManager::Instance()) missions->ReportReachMission(guide, *counter - 1);
}

// Takes three ways: a cleared monster wave readies the next one, a dead boss pays out progress,
// and a boss wave that ends without a boss goes back to the stage battle with no clear recorded.
void DungeonBattleController::DieAllEnemy(UnitBase* unit) {
  battleState = eBattleState::End;
  auto* enemy = dynamic_cast<UnitEnemy*>(unit);
  const bool bossDown = enemy != nullptr && enemy->EnemyType() == eEnemyType::Boss;
  if (!bossDown && !isBoss) {
    ++wave;
    BattleTrace::Note("wave", base::Format("{0}", wave));
    ReadyWave();
    return;
  }
  if (bossDown) {
    std::string text;
    if (LanguageManager* lang = LanguageManager::Instance()) text = lang->GetText(LanguageID::COMMON_DUNGEON_CLEAR);
    PopupOpener::ShowStageClear(base::Format(text));
    AddDungeonProgress();
    BattleTrace::Note("dungeon", base::Format("cleared {0}", dungeonData.stage_id));
  } else {
    base::Log::Warning("Dungeon battle: boss wave without a boss; back to the stage battle");
  }
  StopHero();
  StartNextStage();
  // Only a win plays the fanfare and saves. The save comes after AddDungeonProgress, so it
  // includes the newly opened level.
  if (!bossDown) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(eSoundID::sfx_victory);
  if (DataManager* dm = DataManager::Instance()) dm->SaveData(eDataType::All);
}

void DungeonBattleController::LoadBackground() {
  if (BackgroundManager* bg = BackgroundManager::Instance()) bg->ChangeBackground(dungeonData.bg_id);
}
