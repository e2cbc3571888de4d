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
  classUpData = (spec != nullptr && user != nullptr) ? spec->GetClassUpMetaData(user->classLevel + 1) : nullptr;
  if (classUpData == nullptr) base::Log::Error("Promotion battle: no ClassUp row for the next class level");
  maxWave = 1;
  enemyAllHp = classUpData ? classUpData->maxHp : Decimal::Zero();
  BattleController::ReadyStage(isHeroRefresh);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayDungeon();
  clearActiveTime = 0.0f;
  clearCompleteTime = classUpData ? classUpData->clear_time : -1.0f;
}

void PromotionBattleController::SpawnEnemyUnit() {
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  const SpecDataManager* spec = SpecDataManager::Instance();
  if (pool == nullptr || classUpData == nullptr) return;
  const BossMetaData* bossRow = spec ? spec->GetBossMetaData(classUpData->monster_id) : nullptr;
  if (InGameUI* hud = InGameUI::Instance()) hud->SetWaveInfo(bossRow ? bossRow->GetName() : std::string());
  EnemyData data;
  data.hp = classUpData->maxHp;
  data.atk = classUpData->atk;
  engine::Node* go = pool->GetObjectFromPool(static_cast<ObjectPool::BossPoolObjectType>(classUpData->monster_id),
                                             engine::Vector3::Zero());
  auto* unit = go ? go->GetComponent<UnitBoss>() : nullptr;
  if (unit == nullptr) {
    base::Log::Error(base::Format("Promotion battle: no unit for boss {0}", classUpData->monster_id));
    if (go != nullptr) pool->ReturnObjectToPool(go);
    return;
  }
  engine::Node* slot = listEnemySpot.empty() ? trSpawnEnemy.Get() : listEnemySpot.front().Get();
  go->name = "Boss";
  go->SetParent(slot, false);
  go->localPosition = engine::Vector3::Zero();
  go->localScale = engine::Vector3::One();
  unit->SetParent(slot);
  unit->SetTarget(UnitHero::Leader());
  unit->Init();
  unit->SetData(data);
  unit->SetType(eEnemyType::Boss);
  unit->Idle();
  listBattleUnit.emplace_back(unit);
  enemyAllHp = data.hp;
  BattleTrace::Event("spawn", unit, nullptr, data.hp);
}

base::Decimal PromotionBattleController::GetCurrentEnemyHp() const {
  Decimal sum;
  for (const auto& ref : listBattleUnit) {
    const UnitBase* unit = ref.Get();
    if (unit != nullptr && unit->Team() == eUnitTeam::Enemy && !unit->Dead()) sum += unit->Hp();
  }
  return sum;
}

float PromotionBattleController::GetEnemyHpRate() {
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
