/*
 * Runs a one-wave boss fight whose figures come from the ClassUp row one above the player's class
 * level. ReadyStage fetches that row, and the spawn, the health rate and the background rely on it
 * afterwards. When the row is missing, the total health is zero and no boss is spawned. A win
 * raises the class level, moves on to the next stage and then saves.
 */
#include "battle/PromotionBattleController.h"

#include "base/Format.h"
#include "base/Log.h"
#include "battle/BackgroundManager.h"
#include "battle/BattleTrace.h"
#include "battle/EnemyData.h"
#include "battle/ObjectPoolManager.h"
#include "battle/UnitBoss.h"
#include "battle/UnitHero.h"
#include "data/DataManager.h"
#include "data/LanguageManager.h"
#include "data/MissionManager.h"
#include "data/SoundManager.h"
#include "data/SpecDataManager.h"
#include "data/records/UserData.h"
#include "data/spec/BossMetaData.h"
#include "data/spec/ClassUpMetaData.h"
#include "popups/PopupOpener.h"
#include "screen/hud/InGameUI.h"

using base::Decimal;

void PromotionBattleController::ReadyStage(bool isHeroRefresh) {
  const SpecDataManager* spec = SpecDataManager::Instance();
  const UserData* user = DataManager::User();
  // A player at class level 3 fights the row for level 4.
  classUpData = (spec != nullptr && user != nullptr) ? spec->GetClassUpMetaData(user->classLevel + 1) : nullptr;
  if (classUpData == nullptr) base::Log::Error("Promotion battle: no ClassUp row for the next class level");
  maxWave = 1;
  enemyAllHp = classUpData ? classUpData->maxHp : Decimal::Zero();
  // The row, the wave count and the total health are set before the base call, so that whatever
  // runs inside it already sees this battle's values.
  BattleController::ReadyStage(isHeroRefresh);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayDungeon();
  clearActiveTime = 0.0f;
  clearCompleteTime = classUpData ? classUpData->clear_time : -1.0f;
}

void PromotionBattleController::SpawnEnemyUnit() {
  if (classUpData == nullptr) return;
  EnemyData data;
  data.hp = classUpData->maxHp;
  data.atk = classUpData->atk;
  SpawnBoss(classUpData->monster_id, data, "Promotion battle");
}

base::Decimal PromotionBattleController::GetCurrentEnemyHp() const { return LiveEnemyHp(); }

float PromotionBattleController::GetEnemyHpRate() {
  // The total is zero when no row was found, and it is the divisor below.
  if (enemyAllHp <= Decimal::Zero()) return 0.0f;
  return (GetCurrentEnemyHp() / enemyAllHp).ToFloat();
}

void PromotionBattleController::DieAllEnemy(UnitBase* unit) {
  (void)unit;
  battleState = eBattleState::End;
  std::string text;
  if (LanguageManager* lang = LanguageManager::Instance()) text = lang->GetText(LanguageID::COMMON_PROMOTION_CLEAR);
  PopupOpener::ShowStageClear(base::Format(text));
  UserData* user = DataManager::User();
  // Raised ahead of the save and the mission report, so that both carry the new level: a win at
  // level 3 stores and reports 4.
  if (user != nullptr) ++user->classLevel;
  BattleTrace::Note("promotion", base::Format("class {0}", user ? user->classLevel : 0));
  StopHero();
  StartNextStage();
  if (DataManager* dm = DataManager::Instance()) dm->SaveData(eDataType::All);
  if (MissionManager* missions = MissionManager::Instance()) {
    missions->ReportReachMission(GuideMissionType::REACH_PASS_PROMOTION, user ? user->classLevel : 0);
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(eSoundID::sfx_victory);
}

void PromotionBattleController::LoadBackground() {
  if (BackgroundManager* bg = BackgroundManager::Instance()) {
    if (classUpData != nullptr) bg->ChangeBackground(classUpData->bg_id);
  }
}
