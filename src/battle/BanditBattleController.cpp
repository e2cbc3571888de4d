/*
 * Runs a raid from one table row: a set number of waves with a single bandit in each, under a time
 * limit for the whole raid. ReadyStage loads the row, ReadyWave resets the per-wave figures before
 * the base class goes on, and DieAllEnemy either starts the next wave or records the win. Running
 * out of time leads from StepBattle to GiveUp, which notes the best medal count before the base
 * class takes over.
 */
#include "battle/BanditBattleController.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "base/Format.h"
#include "base/Log.h"
#include "battle/BackgroundManager.h"
#include "battle/BattleTrace.h"
#include "battle/EnemyData.h"
#include "battle/InGameManager.h"
#include "data/DataManager.h"
#include "data/SoundManager.h"
#include "data/SpecDataManager.h"
#include "data/records/UserData.h"
#include "screen/hud/InGameUI.h"

using base::Decimal;

void BanditBattleController::ReadyStage(bool isHeroRefresh) {
  // The row is read first because the wave count, the clocks and later the bandit's hp and attack
  // all come from it; an id of 0 means none was chosen.
  banditData = InGameManager::BanditData().data;
  hasRow = banditData.id != 0;
  if (!hasRow) base::Log::Error("Bandit battle: no raid row chosen");
  maxWave = banditData.bandit_count;
  clearActiveBanditTime = clearMaxBanditTime = static_cast<float>(banditData.clear_time);
  BattleController::ReadyStage(isHeroRefresh);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayDungeon();
}

void BanditBattleController::ReadyWave() {
  SetBanditStage();
  BattleController::ReadyWave();
}

// Each wave starts with full hp and a new wave clock. clearActiveBanditTime is left alone, as it
// runs across the whole raid.
void BanditBattleController::SetBanditStage() {
  enemySpawnCount = 1;
  enemyAllHp = banditData.hp;
  clearActiveTime = 0.0f;
  clearCompleteTime = static_cast<float>(banditData.time);
}

void BanditBattleController::SpawnEnemyUnit() {
  if (InGameUI* hud = InGameUI::Instance()) hud->SetWaveInfo("");
  if (!hasRow) return;
  EnemyData data;
  data.hp = banditData.hp;
  data.atk = banditData.atk;
  data.attackSpeed = 0.5f;
  // A raid meets one bandit at a time: it stands alone at the head of the row.
  SpawnMonster(banditData.bandit_id, data, 0, "Bandit battle");
}

float BanditBattleController::GetEnemyHpRate() {
  if (!hasRow) return 1.0f;
  // Guards the division below, where 250 hp left of 1000 gives 0.25.
  if (enemyAllHp <= Decimal::Zero()) return 0.0f;
  return (GetCurrentEnemyHp() / enemyAllHp).ToFloat();
}

int64_t BanditBattleController::GetEnemyMedal() {
  // Every call adds the reward to medalCount, so calling this just to look would count it again.
  // The sum is taken in 64 bits and capped: 2147483640 plus 20 stores 2147483647, yet 20 is
  // returned.
  medalCount = static_cast<int32_t>(
      std::min<int64_t>(int64_t{medalCount} + banditData.rwd_cnt, std::numeric_limits<int32_t>::max()));
  return banditData.rwd_cnt;
}

void BanditBattleController::CheckBestMedal() {
  UserData* user = DataManager::User();
  if (user != nullptr && medalCount > user->bestGetMedal) user->bestGetMedal = medalCount;
}

void BanditBattleController::AddBanditStage() {
  UserData* user = DataManager::User();
  const SpecDataManager* spec = SpecDataManager::Instance();
  if (user == nullptr || spec == nullptr) return;
  int32_t top = 0;
  for (const BanditMetaData& row : spec->Bandit()) top = std::max(top, row.stage);
  // Stops at the highest stage in the table: with a top of 10, 9 becomes 10 and 10 stays.
  if (user->bandit < top) user->bandit += 1;
}

void BanditBattleController::GiveUp() {
  if (battleState == eBattleState::End) return;
  CheckBestMedal();
  BattleController::GiveUp();
}

void BanditBattleController::DieAllEnemy(UnitBase* unit) {
  (void)unit;
  battleState = eBattleState::End;
  // With maxWave 3, clearing waves 1 and 2 leads on to the next, and clearing wave 3 finishes the
  // raid.
  if (wave < maxWave) {
    ++wave;
    BattleTrace::Note("wave", base::Format("{0}", wave));
    ReadyWave();
    return;
  }
  CheckBestMedal();
  AddBanditStage();
  BattleTrace::Note("bandit", base::Format("cleared {0} medals {1}", banditData.stage, medalCount));
  StopHero();
  StartNextStage();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(eSoundID::sfx_victory);
  // Saving comes last, after the medal record and the raid stage have been updated above.
  if (DataManager* dm = DataManager::Instance()) dm->SaveData(eDataType::All);
}

void BanditBattleController::LoadBackground() {
  BackgroundManager* bg = BackgroundManager::Instance();
  if (bg == nullptr) return;
  // The same background again only lines its tiles up to the party, so the raid never starts
  // over empty ground; before any background was shown, the stage's.
  if (bg->bgId != 0) {
    bg->ChangeBackground(bg->bgId);
  } else {
    bg->Init();
  }
}

void BanditBattleController::StepBattle(float dt) {
  BattleController::StepBattle(dt);
  if (battleState == eBattleState::End || clearActiveBanditTime <= -1.0f) return;
  if (!HasTeamUnit(true)) return;
  clearActiveBanditTime -= dt;
  if (clearActiveBanditTime <= 0.0f) {
    // -1 marks the clock as spent; the test at the top then keeps the timeout from firing again.
    clearActiveBanditTime = -1.0f;
    BattleTrace::Note("timeout", "raid");
    GiveUp();
  }
}
