/*
 * Runs a mission battle from one MissionMetaData row, reached through missionData. ReadyStage
 * picks the stage and sets the wave limits, SpawnEnemyUnit fills waves with monsters until the
 * wave number equals maxWave, which brings the boss, and DieAllEnemy moves to the next wave or
 * books the clear. isBoss switches between the two phases: the hp totals and the hp rate read it,
 * so it has to change before enemyAllHp is recalculated. After a clear, control goes into another
 * mission battle or back through StartNextStage.
 */
#include "battle/MissionBattleController.h"

#include <algorithm>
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
#include "data/QuestManager.h"
#include "data/SoundManager.h"
#include "data/records/MissionData.h"
#include "data/records/UserData.h"
#include "data/spec/MissionMetaData.h"
#include "popups/PopupOpener.h"

using base::Decimal;

namespace {

// The result points into DataManager's own list, so progress written through it lands there; it is
// valid only while that vector keeps its elements in place. A missing list or an unknown stage
// gives nullptr.
MissionData* MissionOfStage(int32_t stageId) {
  std::vector<MissionData>* list = DataManager::Mission();
  if (list == nullptr) return nullptr;
  for (MissionData& data : *list) {
    if (data.stageId == stageId) return &data;
  }
  return nullptr;
}

}  // namespace

const MissionMetaData* MissionBattleController::Row() const {
  return missionData ? missionData->MetaData() : nullptr;
}

void MissionBattleController::ReadyStage(bool isHeroRefresh) {
  isBoss = false;
  missionData = MissionOfStage(DataManager::GetMissionStage());
  const MissionMetaData* row = Row();
  if (row == nullptr) {
    base::Log::Error("Mission battle: no mission step to play");
    maxWave = 1;
    enemySpawnCount = 0;
  } else {
    // One wave is added for the boss: a row with wave 3 gives maxWave 4, so the boss comes in wave
    // 4.
    maxWave = row->wave + 1;
    enemySpawnCount = row->spawn_cnt;
  }
  enemyAllHp = GetStageEnemyHp();
  BattleController::ReadyStage(isHeroRefresh);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayDungeon();
  clearActiveTime = 0.0f;
  clearCompleteTime = row ? row->clear_time : -1.0f;
  if (DataManager* dm = DataManager::Instance()) dm->AddTryMissionCount();
}

base::Decimal MissionBattleController::GetStageEnemyHp() const {
  const MissionMetaData* row = Row();
  if (row == nullptr) return Decimal::Zero();
  if (isBoss) return row->boss_hp;
  return row->hp * Decimal(row->spawn_cnt) * Decimal(row->wave);
}

// Sums the monster waves still to come and adds what is alive now. The loop starts at wave + 1
// because LiveEnemyHp already covers the current wave.
base::Decimal MissionBattleController::GetCurrentEnemyHp() const {
  Decimal sum;
  const MissionMetaData* row = Row();
  if (row != nullptr && !isBoss) {
    for (int32_t w = wave + 1; w <= row->wave; ++w) sum += row->hp * Decimal(row->spawn_cnt);
  }
  return sum + LiveEnemyHp();
}

// The rate rises over the monster waves and falls during the boss fight. With 3 waves of 5
// monsters at 100 hp the total is 1500; in wave 2 with 100 hp alive, 500 + 100 = 600 is left, a
// share of 0.4, and the result is 0.6. A boss with 40% left gives 0.4. The early return avoids
// dividing by zero.
float MissionBattleController::GetEnemyHpRate() {
  if (enemyAllHp <= Decimal::Zero()) return 0.0f;
  float share = (GetCurrentEnemyHp() / enemyAllHp).ToFloat();
  return isBoss ? share : 1.0f - share;
}

int32_t MissionBattleController::GetMonsterID() const {
  const MissionMetaData* row = Row();
  return row ? PickMonsterID(row->monster_pool_id) : 0;
}

void MissionBattleController::SpawnEnemyUnit() {
  const MissionMetaData* row = Row();
  if (row == nullptr) return;
  if (wave == maxWave) {
    isBoss = true;
    EnemyData data;
    data.hp = row->boss_hp;
    data.atk = row->boss_atk;
    SpawnBoss(row->boss_id, data, "Mission battle");
    enemyAllHp = GetStageEnemyHp();
    return;
  }
  for (int32_t i = 0; i < enemySpawnCount; ++i) {
    EnemyData data;
    data.hp = row->hp;
    SpawnMonster(GetMonsterID(), data, i, "Mission battle");
  }
}

// GetMissionData is asked before and after the step is counted. When this step completes the stage
// and the answer moves on to a higher stage id, that next stage is reset to progress 0.
void MissionBattleController::AddMissionProgress() {
  const MissionData* first = DataManager::GetMissionData();
  const int32_t s = first ? first->stageId : 0;
  if (missionData == nullptr) return;
  missionData->progress += 1;
  if (missionData->progress == MissionData::MISSION_MAX_STAGE) {
    MissionData* next = DataManager::GetMissionData();
    if (next != nullptr && next->stageId > s) next->progress = 0;
  }
}

void MissionBattleController::DieAllEnemy(UnitBase* unit) {
  battleState = eBattleState::End;
  auto* enemy = dynamic_cast<UnitEnemy*>(unit);
  const bool bossDown = enemy != nullptr && enemy->EnemyType() == eEnemyType::Boss;
  if (!bossDown && !isBoss) {
    ++wave;
    BattleTrace::Note("wave", base::Format("{0}", wave));
    ReadyWave();
    return;
  }
  if (!bossDown) {
    // A boss wave that spawned no boss: the step is not cleared.
    base::Log::Warning("Mission battle: boss wave without a boss; back to the stage battle");
    StopHero();
    StartNextStage();
    return;
  }
  std::string text;
  if (LanguageManager* lang = LanguageManager::Instance()) text = lang->GetText(LanguageID::COMMON_MISSION_CLEAR);
  PopupOpener::ShowStageClear(base::Format(text));
  UserData* user = DataManager::User();
  DataManager* dm = DataManager::Instance();
  if (user != nullptr) user->accMissionClear += 1;
  if (dm != nullptr) dm->UseScroll(1);
  AddMissionProgress();
  StopHero();
  if (QuestManager* quests = QuestManager::Instance()) quests->ReportQuest(QuestID::MISSION_CLEAR, 1, false, true);
  if (MissionManager* missions = MissionManager::Instance()) {
    int64_t cleared = user ? user->accMissionClear : 0;
    // The counter is 64-bit, so it is capped before the cast: 3000000000 is reported as 2147483647
    // instead of wrapping.
    missions->ReportReachMission(GuideMissionType::MISSION_CLEAR,
                                 static_cast<int32_t>(std::min<int64_t>(cleared, INT32_MAX)));
  }
  BattleTrace::Note("mission", base::Format("cleared {0}", missionData ? missionData->stageId : 0));
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(eSoundID::sfx_victory);
  // Comes after the clear counter, the scroll and the progress have changed, so the save follows
  // all three.
  if (dm != nullptr) dm->SaveData(eDataType::All);
  if (DataManager::IsContinueMission()) {
    // Looked up again because the step just counted can have completed its stage, which would
    // leave missionData on a finished one.
    missionData = MissionOfStage(DataManager::GetMissionStage());
    // Each step costs a scroll: without one left the run ends here.
    const bool hasScroll = DataManager::Scroll() > 0;
    if (missionData != nullptr && missionData->progress < MissionData::MISSION_MAX_STAGE &&
        DataManager::GetMissionData() != nullptr && hasScroll) {
      InGameManager::EnterBattle(eBattleMode::Mission);
      return;
    }
  }
  StartNextStage();
}

void MissionBattleController::LoadBackground() {
  const MissionMetaData* row = Row();
  if (BackgroundManager* bg = BackgroundManager::Instance()) {
    if (row != nullptr) bg->ChangeBackground(row->bg_id);
  }
}

int64_t MissionBattleController::GetBossJewel() { return missionData ? missionData->JewelReward() : 0; }
int64_t MissionBattleController::GetBossStone() { return missionData ? missionData->StoneReward() : 0; }
