/*
 * Drives the stage loop. ReadyStage loads the player's stage row and sets the wave limits,
 * SpawnEnemyUnit fills a wave with monsters or the chest, and DieAllEnemy decides what follows:
 * the next wave, the stage loop again or another boss. The row in stageData feeds spawns, health
 * sums and rewards; without it the reward getters give zero or false. isBoss and isChest tell the
 * health rate which kind of fight is on.
 */
#include "battle/StageBattleController.h"

#include "base/Format.h"
#include "base/Log.h"
#include "base/Random.h"
#include "battle/BackgroundManager.h"
#include "battle/BattleTrace.h"
#include "battle/InGameManager.h"
#include "battle/ObjectPoolManager.h"
#include "battle/UnitBoss.h"
#include "battle/UnitEnemy.h"
#include "battle/UnitHero.h"
#include "data/DataManager.h"
#include "data/LanguageManager.h"
#include "data/MissionManager.h"
#include "data/QuestManager.h"
#include "data/SoundManager.h"
#include "data/SpecDataManager.h"
#include "data/records/UserData.h"
#include "data/spec/BossMetaData.h"
#include "data/spec/EquipMetaData.h"
#include "data/spec/StageMetaData.h"
#include "popups/PopupOpener.h"
#include "screen/hud/InGameUI.h"

namespace {

using base::Decimal;

// Looks up the stage the player is on at the moment of the call, so the row has to be fetched
// again once the stage changes.
const StageMetaData* CurrentStageRow() {
  const SpecDataManager* spec = SpecDataManager::Instance();
  const UserData* user = DataManager::User();
  if (spec == nullptr || user == nullptr) return nullptr;
  return spec->GetStageMetaData(user->stage);
}

void PlaySound(eSoundID id) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(id);
}

void SaveAll() {
  if (DataManager* dm = DataManager::Instance()) dm->SaveData(eDataType::All);
}

}  // namespace

void StageBattleController::ReadyStage(bool isHeroRefresh) {
  isBoss = false;
  isChest = false;
  stageData = CurrentStageRow();
  if (stageData == nullptr) {
    base::Log::Error("Stage battle: no Stage row for the player's stage");
    maxWave = 1;
    enemySpawnCount = 0;
  } else {
    // The chest takes one wave after the monsters: a row with 4 waves gives a maxWave of 5.
    maxWave = stageData->wave + 1;
    enemySpawnCount = stageData->spawn_cnt;
  }
  // Comes after the lines above because GetStageEnemyHp reads both isBoss and stageData.
  enemyAllHp = GetStageEnemyHp();
  clearActiveTime = -1.0f;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayStageBgm();
  BattleController::ReadyStage(isHeroRefresh);
}

void StageBattleController::EnterStageBoss() {
  BattleController::EnterStageBoss();
  // A boss fight starts clearActiveTime at 0, where ReadyStage sets it to -1.
  clearActiveTime = 0.0f;
  clearCompleteTime = stageData ? stageData->boss_time : -1.0f;
}

// The monsters' total leaves out the chest: 100 health, 5 spawns and 4 waves give 2000.
base::Decimal StageBattleController::GetStageEnemyHp() const {
  if (stageData == nullptr) return Decimal::Zero();
  if (isBoss) return stageData->boss_hp;
  return stageData->hp * Decimal(stageData->spawn_cnt) * Decimal(stageData->wave);
}

// Adds the waves still to come to the health now on the field. In wave 2 of 4, with 5 spawns of
// 100 each, waves 3 and 4 add 1000. In the chest wave and in a boss fight only the units on the
// field count.
base::Decimal StageBattleController::GetCurrentEnemyHp() const {
  Decimal sum;
  if (stageData != nullptr && !isBoss) {
    for (int32_t w = wave + 1; w <= stageData->wave; ++w) {
      sum += stageData->hp * Decimal(stageData->spawn_cnt);
    }
  }
  for (const auto& ref : listBattleUnit) {
    const UnitBase* unit = ref.Get();
    if (unit != nullptr && unit->Team() == eUnitTeam::Enemy) sum += unit->Hp();
  }
  return sum;
}

// For a boss this is the share of health left, so it falls from 1. For monster waves it is the
// share already beaten: 500 left of 2000 gives 0.75. The chest's health is not part of enemyAllHp,
// so its wave stays at 1.
float StageBattleController::GetEnemyHpRate() {
  if (enemyAllHp <= Decimal::Zero()) return 0.0f;
  if (isBoss) return (GetCurrentEnemyHp() / enemyAllHp).ToFloat();
  if (isChest) return 1.0f;
  return 1.0f - (GetCurrentEnemyHp() / enemyAllHp).ToFloat();
}

int32_t StageBattleController::GetMonsterID() const {
  return stageData ? PickMonsterID(stageData->monster_pool_id) : 0;
}

void StageBattleController::SpawnEnemyUnit() {
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  if (pool == nullptr || stageData == nullptr) return;
  if (wave == maxWave) {
    isChest = true;
    EnemyData chest;
    const DataManager* dm = DataManager::Instance();
    Decimal boxValue = dm ? dm->GetDecimalConfig(ConfigType::stage_box_reward_value) : Decimal::One();
    // Here wave equals maxWave, one more than the row's monster waves: wave 5 with 5 spawns of 100
    // and a box value of 1 gives 2500.
    chest.hp = Decimal(wave) * Decimal(stageData->spawn_cnt) * stageData->hp * boxValue;
    chest.atk = stageData->atk;
    engine::Node* go =
        pool->GetObjectFromPool(ObjectPool::EnemyPoolObjectType::StageChest, engine::Vector3::Zero());
    auto* unit = go ? go->GetComponent<UnitEnemy>() : nullptr;
    if (unit == nullptr) {
      base::Log::Error("Stage battle: no stage chest unit; the chest wave is skipped");
      // An object without the unit component goes back to the pool instead of staying in the
      // scene.
      if (go != nullptr) pool->ReturnObjectToPool(go);
      return;
    }
    PlaceEnemy(unit, "Chest", engine::Vector3::Zero());
    unit->Init();
    unit->SetData(chest);
    unit->SetType(eEnemyType::Chest);
    listBattleUnit.emplace_back(unit);
    BattleTrace::Event("spawn", unit, nullptr, chest.hp);
    return;
  }
  for (int32_t i = 0; i < enemySpawnCount; ++i) {
    EnemyData data;
    data.hp = stageData->hp;
    data.atk = stageData->atk;
    SpawnMonster(GetMonsterID(), data, i, "Stage battle");
  }
}

void StageBattleController::SpawnBossUnit() {
  // Set before the row is checked, so that DieAllEnemy can tell a boss wave that spawned nothing
  // from a monster wave.
  isBoss = true;
  if (stageData == nullptr) return;
  EnemyData data;
  data.hp = stageData->boss_hp;
  data.atk = stageData->boss_atk;
  SpawnBoss(stageData->boss_id, data, "Stage battle");
}

void StageBattleController::DieAllEnemy(UnitBase* unit) {
  // Units on their way back to a slot then start no attack, as UnitBase::ReturnToSlot asks for the
  // Battle state.
  battleState = eBattleState::End;
  auto* enemy = dynamic_cast<UnitEnemy*>(unit);
  // The unit passed in picks the branch; null, or a unit that is no enemy, counts as no boss.
  bool bossDown = enemy != nullptr && enemy->EnemyType() == eEnemyType::Boss;
  if (!bossDown && isBoss) {
    // A boss wave that spawned no boss: back to the stage loop.
    base::Log::Warning("Stage battle: boss wave without a boss; the stage restarts");
    StopHero();
    StartNextStage();
    return;
  }
  if (!bossDown) {
    // With a maxWave of 5, waves 1 to 4 lead to the next one, and the chest wave goes on to end
    // the stage.
    if (wave < maxWave) {
      ++wave;
      BattleTrace::Note("wave", base::Format("{0}", wave));
      ReadyWave();
      return;
    }
    StopHero();
    StartNextStage();
    PlaySound(eSoundID::sfx_box_destroy);
    if (QuestManager* quests = QuestManager::Instance()) {
      quests->ReportQuest(QuestID::OPEN_STAGE_CHEST, 1, false, true);
    }
    const UserData* user = DataManager::User();
    if (InGameUI* hud = InGameUI::Instance()) hud->ShowHideBossInfo(user != nullptr && user->stage <= 50);
    BattleTrace::Note("chest", "opened");
    SaveAll();
    return;
  }
  StopHero();
  UserData* user = DataManager::User();
  // Read before AddStage runs, so the missions, the popup and the trace name the stage that was
  // fought.
  int32_t cleared = user ? user->stage : 0;
  if (MissionManager* missions = MissionManager::Instance()) {
    missions->ReportMission(GuideMissionType::CLEAR_STAGE, 1);
    missions->ReportReachMission(GuideMissionType::CLEAR_STAGE_UPTO, cleared);
  }
  {
    std::string text;
    if (LanguageManager* lang = LanguageManager::Instance()) text = lang->GetText(LanguageID::COMMON_STAGE_CLEAR);
    PopupOpener::ShowStageClear(base::Format(text, cleared));
  }
  if (DataManager* dm = DataManager::Instance()) dm->AddStage();
  if (QuestManager* quests = QuestManager::Instance()) quests->ReportQuest(QuestID::CLEAR_STAGE, 1, false, true);
  BattleTrace::Note("boss", base::Format("cleared {0}", cleared));
  if (DataManager::IsContinueBoss()) {
    // EnterStageBoss takes the boss time from stageData, so the row for the new stage has to be in
    // place first.
    stageData = CurrentStageRow();
    EnterStageBoss();
  } else {
    StartNextStage();
  }
  PlaySound(eSoundID::sfx_victory);
  // Saving comes last, after AddStage and the quest and mission reports.
  SaveAll();
}

void StageBattleController::LoadBackground() {
  if (BackgroundManager* bg = BackgroundManager::Instance()) {
    if (stageData != nullptr) bg->ChangeBackground(stageData->bg_id);
  }
}

int64_t StageBattleController::GetEnemyCoin() { return stageData ? stageData->gold : 0; }
base::Decimal StageBattleController::GetEnemyExp() { return stageData ? stageData->exp : Decimal::Zero(); }
int64_t StageBattleController::GetEnemyOre() { return stageData ? stageData->ore : 0; }

bool StageBattleController::GetEquipDropRate() {
  if (stageData == nullptr) return false;
  int32_t roll = base::Random::Gameplay().Range(0, 10000);
  // The rate is a fraction of one: 0.25 becomes 2500, and rolls below that drop an item.
  return roll < static_cast<int32_t>(stageData->drop_rate * 10000.0f);
}

// The first row that matches both rarity and grade wins; 0 means that none was found.
int32_t StageBattleController::GetEquipReward() {
  const SpecDataManager* spec = SpecDataManager::Instance();
  if (spec == nullptr || stageData == nullptr) return 0;
  for (const EquipMetaData& row : spec->Equip()) {
    if (row.rarity == stageData->equip_rarity && row.grade == stageData->equip_grade) return row.id;
  }
  return 0;
}

namespace {
int64_t BossMultiple() {
  const DataManager* dm = DataManager::Instance();
  // Without a data manager the factor is 1, so a boss pays the same coin, exp and ore as an enemy.
  return dm ? dm->GetIntConfig(ConfigType::bossReward_multiple) : 1;
}
}  // namespace

int64_t StageBattleController::GetBossCoin() { return stageData ? stageData->gold * BossMultiple() : 0; }
base::Decimal StageBattleController::GetBossExp() {
  return stageData ? stageData->exp * Decimal(BossMultiple()) : Decimal::Zero();
}
// Taken straight from the row, without the boss factor that coin, exp and ore get.
int64_t StageBattleController::GetBossJewel() { return stageData ? int64_t{stageData->clear_rwd} : 0; }
int64_t StageBattleController::GetBossOre() { return stageData ? stageData->ore * BossMultiple() : 0; }
