/*
 * Runs the prologue fight from a fixed party table and the intro stage rows of the spec data.
 * ReadyStage finds the highest wave number, the spawn methods fill the field for the current
 * `wave`, and DieAllEnemy either moves to the next wave or ends the battle. The ending runs in
 * timed steps: GameOver waits, closes the dimmers, and FinishIntro saves the cleared intro flag
 * before the stage battle is entered. `battleState` and `isEnding` keep a late blow or a second
 * call from ending the fight twice.
 */
#include "battle/IntroBattleController.h"

#include <algorithm>
#include <map>

#include "base/Format.h"
#include "base/Log.h"
#include "base/Random.h"
#include "battle/BackgroundManager.h"
#include "battle/BattleTrace.h"
#include "battle/EnemyData.h"
#include "battle/InGameManager.h"
#include "battle/ObjectPoolManager.h"
#include "battle/UnitBoss.h"
#include "battle/UnitEnemy.h"
#include "battle/UnitHero.h"
#include "data/DataManager.h"
#include "data/SoundManager.h"
#include "data/SpecDataManager.h"
#include "data/records/HeroData.h"
#include "data/records/UserData.h"
#include "data/spec/HeroMetaData.h"
#include "data/spec/IntroStageMetaData.h"
#include "engine/Engine.h"
#include "popups/PopupManager.h"
#include "screen/lobby/LobbyUI.h"

using base::Decimal;

namespace {

struct IntroSlot {
  int32_t heroId;
  ObjectPool::HeroPoolObjectType pool;
};

// The prologue's party by ally spot; spot 0 leads.
constexpr IntroSlot kParty[] = {
    {10001, ObjectPool::HeroPoolObjectType::IntroTavrin},
    {12001, ObjectPool::HeroPoolObjectType::IntroStormMage},
    {13003, ObjectPool::HeroPoolObjectType::IntroTavrinKing},
    {11002, ObjectPool::HeroPoolObjectType::IntroPriest},
    {13002, ObjectPool::HeroPoolObjectType::IntroDarkKnight},
    {13001, ObjectPool::HeroPoolObjectType::IntroNecromancer},
    {12002, ObjectPool::HeroPoolObjectType::IntroFireMage},
    {11003, ObjectPool::HeroPoolObjectType::IntroRogue},
};

// The prologue heroes' own records (not the player's). Kept for the whole run, so a dying hero
// that outlives its battle still reads a live record.
HeroData& IntroHeroData(int32_t id) {
  // A std::map keeps its elements in place when others are inserted, so the pointer CreateHero
  // passes to SetData stays valid. Creating the same hero again overwrites its record at the same
  // address.
  static std::map<int32_t, HeroData> records;
  return records[id];
}

// Null without a spec manager, and the list itself may be empty; callers check for both.
const std::vector<IntroStageMetaData>* IntroRows() {
  const SpecDataManager* spec = SpecDataManager::Instance();
  return spec ? &spec->IntroStage() : nullptr;
}

void PlaySound(eSoundID id) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(id);
}

}  // namespace

// CreateHero casts the result back to a pool type, so an id outside the party table is used
// directly as the pool value.
int32_t IntroBattleController::GetIntoHeroType(int32_t id) {
  for (const IntroSlot& slot : kParty) {
    if (slot.heroId == id) return static_cast<int32_t>(slot.pool);
  }
  return id;
}

void IntroBattleController::ReadyStage(bool isHeroRefresh) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayIntroBgm();
  if (LobbyUI* lobby = LobbyUI::Instance()) lobby->ShowHideIntroDimmed(false, nullptr);
  // Recomputed from zero on each call. Rows of waves 1, 1, 2 and 3 give 3; with no rows it stays
  // 0, and the first DieAllEnemy then ends the prologue.
  maxWave = 0;
  if (const auto* rows = IntroRows()) {
    for (const IntroStageMetaData& row : *rows) maxWave = std::max(maxWave, row.wave);
  }
  if (maxWave == 0) base::Log::Error("Intro battle: no IntroStage rows");
  BattleController::ReadyStage(isHeroRefresh);
}

void IntroBattleController::LoadBackground() {
  const auto* rows = IntroRows();
  BackgroundManager* bg = BackgroundManager::Instance();
  if (bg != nullptr && rows != nullptr && !rows->empty()) bg->ChangeBackground(rows->front().bg_id);
}

void IntroBattleController::SpawnHeroUnit() {
  // With six spots only the first six heroes of the table appear; spots beyond the eighth stay
  // empty.
  const size_t count = std::min(std::size(kParty), listAllySpot.size());
  if (count < std::size(kParty)) base::Log::Error("Intro battle: fewer ally spots than prologue heroes");
  for (size_t i = 0; i < count; ++i) CreateHero(kParty[i].heroId, listAllySpot[i].Get(), i == 0);
}

UnitHero* IntroBattleController::CreateHero(int32_t heroID, engine::Node* parent, bool isLeader) {
  const SpecDataManager* spec = SpecDataManager::Instance();
  const HeroMetaData* row = spec ? spec->GetHeroMetaData(heroID) : nullptr;
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  if (row == nullptr || pool == nullptr) {
    base::Log::Error(base::Format("Intro battle: hero {0} cannot be created (no row or no pool)", heroID));
    return nullptr;
  }
  HeroData& data = IntroHeroData(heroID);
  // Starts from a fresh copy of the spec row, so nothing carries over from an earlier intro
  // battle.
  data = HeroData(*row);
  data.star = kHeroStar;
  data.UpdateSpecData();
  engine::Node* go = pool->GetObjectFromPool(static_cast<ObjectPool::HeroPoolObjectType>(GetIntoHeroType(heroID)),
                                             engine::Vector3::Zero());
  auto* hero = go ? go->GetComponent<UnitHero>() : nullptr;
  if (hero == nullptr) {
    base::Log::Error(base::Format("Intro battle: no intro unit for hero {0}; the spot stays empty", heroID));
    // The node has already left the pool, so it must go back even though it carries no UnitHero.
    if (go != nullptr) pool->ReturnObjectToPool(go);
    return nullptr;
  }
  hero->Init();
  hero->SetParent(parent);
  hero->SetData(&data);
  hero->SetLeader(isLeader);
  go->SetParent(parent, false);
  go->localPosition = engine::Vector3::Zero();
  go->localScale = engine::Vector3::One();
  listBattleUnit.emplace_back(hero);
  return hero;
}

void IntroBattleController::SpawnEnemyUnit() {
  const auto* rows = IntroRows();
  if (rows == nullptr) return;
  // The last wave spawns only the first row with a boss id, whatever wave that row names; monster
  // rows of that wave are ignored.
  if (wave == maxWave) {
    auto boss = std::find_if(rows->begin(), rows->end(), [](const IntroStageMetaData& r) { return r.boss_id > 0; });
    if (boss == rows->end()) return;
    EnemyData data;
    data.hp = Decimal(boss->hp);
    data.atk = Decimal(boss->atk);
    SpawnBoss(boss->boss_id, data, "Intro battle");
    return;
  }
  // Counts spawned monsters, not rows, so the indices run 0, 1, 2 without gaps in every wave.
  int32_t i = 0;
  for (const IntroStageMetaData& row : *rows) {
    if (row.boss_id != 0 || row.wave != wave) continue;
    EnemyData data;
    data.hp = Decimal(row.hp);
    data.atk = Decimal(row.atk);
    SpawnMonster(row.monster_id, data, i++, "Intro battle");
  }
}

void IntroBattleController::DieAllEnemy(UnitBase* unit) {
  // Set before anything else: from here GiveUp returns early and StartHeroSkill refuses. A null
  // unit fails the cast below and is handled as an ordinary wave end.
  battleState = eBattleState::End;
  auto* enemy = dynamic_cast<UnitEnemy*>(unit);
  if (enemy != nullptr && enemy->EnemyType() == eEnemyType::Boss) {
    StopHero();
    PlaySound(eSoundID::sfx_victory);
    BattleTrace::Note("intro", "boss down");
    // Beating the boss ends the prologue as well: the player never stays stuck in it.
    GameOver();
    return;
  }
  if (wave >= maxWave) {
    base::Log::Warning("Intro battle: the boss wave had no boss; the prologue ends");
    StopHero();
    GameOver();
    return;
  }
  ++wave;
  BattleTrace::Note("wave", base::Format("{0}", wave));
  ReadyWave();
}

// On false, IntroHeroBase leaves its skill timer past the limit and asks again next frame; only
// true restarts or stops that timer.
bool IntroBattleController::StartHeroSkill(const HeroData& data) {
  if (data.id == UnitHero::TITLE_HERO_ID || !CanReadySkillHero() || battleState != eBattleState::Battle) {
    return false;
  }
  StartCoroutine(ProcessHeroSkill(data.id));
  return true;
}

void IntroBattleController::DamageIntroHero(DamageData data, int32_t idFinal) {
  // Walks a copy of the list, so a hit that changes listBattleUnit cannot invalidate the loop.
  for (const auto& ref : std::vector<engine::Ref<UnitBase>>(listBattleUnit)) {
    if (auto* hero = UnitBase::HeroOf(ref.Get())) hero->DamageIntroHero(data);
  }
  BattleTrace::Note("intro", idFinal ? "final blow" : "blow");
  // Comes after the hits, because a negative damage value lifts the heroes' freeze and they must
  // be able to move before the party falls.
  if (idFinal) {
    hp = Decimal::Zero();
    GiveUp();
  }
}

void IntroBattleController::GiveUp() {
  // The scripted ending: no ranking, no fade to dark, no help popup.
  if (battleState == eBattleState::End) return;
  FellParty();
}

void IntroBattleController::GameOver() {
  // The flag is set before the delay starts and is not reset here, so further calls during the
  // wait schedule nothing.
  if (isEnding) return;
  isEnding = true;
  runGameOver = Invoke(kGameOverDelay, [this] {
    // The dimmers may finish after this controller is gone; the Ref then yields null and the
    // callback does nothing, where a raw `this` would dangle.
    engine::Ref<IntroBattleController> self(this);
    auto closed = [self] {
      if (IntroBattleController* intro = self.Get(); intro != nullptr && intro->isActiveAndEnabled()) {
        intro->FinishIntro();
      }
    };
    if (LobbyUI* lobby = LobbyUI::Instance()) {
      lobby->ShowHideIntroDimmed(true, closed);
    } else {
      // Without a lobby there is no dimmer to wait for, so the ending continues at once instead of
      // stalling.
      closed();
    }
  });
}

void IntroBattleController::FinishIntro() {
  PopupManager::Hide(ePopupType::Common);
  // Cleared before SaveData, so the saved record already holds the finished intro.
  if (UserData* user = DataManager::User()) user->isIntroView = false;
  if (DataManager* dm = DataManager::Instance()) dm->SaveData(eDataType::User);
  BattleTrace::Note("intro", "done");
  // Together with kGameOverDelay, at least 3 + 1 = 4 seconds pass between GameOver and the stage
  // battle, plus the time the dimmers take.
  Invoke(kStageDelay, [] { InGameManager::MoveStageGame(); });
}
