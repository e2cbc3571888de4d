/*
 * Runs one battle from party placement to win or defeat: waves are spawned, the party walks up to
 * them, and kills turn into rewards. ReadyStage or EnterStageBoss resets the field and starts a
 * coroutine that spawns enemies and waits for isAllyMove to fall; StepBattle moves the party each
 * frame and clears that flag on contact. Deaths come back through DeadUnit, which calls
 * DieAllEnemy when no enemy is listed and GameOver when no ally is. The steps share
 * listBattleUnit, battleState and one hp and mana pool for the whole party. The title hero must be
 * listed before InitHeroesInfo, because the pool's maximum is computed from it.
 */
#include "battle/BattleController.h"

#include <algorithm>

#include "base/Format.h"
#include "base/Log.h"
#include "base/Random.h"
#include "battle/BackgroundManager.h"
#include "battle/BattleTrace.h"
#include "battle/CameraManager.h"
#include "battle/InGameManager.h"
#include "battle/ObjectPoolManager.h"
#include "battle/EnemyData.h"
#include "battle/UnitBase.h"
#include "battle/UnitBoss.h"
#include "battle/UnitEnemy.h"
#include "battle/UnitHero.h"
#include "data/DataManager.h"
#include "data/MissionManager.h"
#include "data/NumberUtil.h"
#include "data/QuestManager.h"
#include "data/RewardManager.h"
#include "data/SoundManager.h"
#include "data/SpecDataManager.h"
#include "data/Util.h"
#include "data/records/HeroData.h"
#include "data/records/RewardData.h"
#include "data/records/UserData.h"
#include "data/spec/BossMetaData.h"
#include "data/spec/MonsterPoolMetaData.h"
#include "data/spec/SkillMetaData.h"
#include "data/spec/SpecEnums.h"
#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/TweenLibrary.h"
#include "popups/PopupManager.h"
#include "popups/PopupOpener.h"
#include "screen/hud/InGameUI.h"
#include "screen/lobby/LobbyTop.h"
#include "screen/lobby/LobbyUI.h"

namespace {

using base::Decimal;

// The speed the clock goes back to after slow motion or at a new battle. Without user data it is
// 1, so the clock still runs at normal speed.
float UserTimeScale() {
  const UserData* user = DataManager::User();
  return user ? user->timescale : 1.0f;
}

void PlaySound(eSoundID id) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(id);
}

void AddFloatingReward(eRewardType type, const Decimal& count, int32_t id = 0) {
  // The reward is built with a zero integer and its count is set afterwards, because count is a
  // Decimal and may exceed what the integer argument can hold.
  RewardData reward(type, id, int64_t{0});
  reward.count = count;
  InGameUI::AddFloatingReward(reward);
}

void RefreshLobby() {
  if (LobbyTop* top = LobbyUI::Top()) top->Refresh();
  if (LobbyUI* lobby = LobbyUI::Instance()) lobby->Refresh();
}

void RefreshMainPanel() { LobbyUI::RefreshMainTabContent(false); }

// Restores what the skill slow motion changed, however its sequence ends.
struct SkillRestore {
  engine::Ref<UnitHero> hero;
  engine::Engine* eng = nullptr;
  // Stays false in a default-built object, so destroying one that was never tied to a cast leaves
  // layer, clock and backdrop alone.
  bool armed = false;
  ~SkillRestore() {
    if (!armed) return;
    // The hero is held through a Ref because it can leave while the cast waits; the clock and the
    // backdrop are restored even then.
    if (UnitHero* h = hero.Get()) h->ChangeLayer(9);
    if (eng != nullptr) eng->GetClock().SetTimeScale(UserTimeScale());
    if (InGameUI* hud = InGameUI::Instance()) hud->ShowHideSkillBg(false);
  }
};

}  // namespace

// ---- flow ------------------------------------------------------------------------------------

float BattleController::ClearTimeRate() const {
  // A negative clearActiveTime means no timer is running, and a limit of zero or less would divide
  // badly; both read as 0. With 15 seconds gone of 60 the result is 0.25.
  if (clearActiveTime < 0.0f || clearCompleteTime <= 0.0f) return 0.0f;
  return clearActiveTime / clearCompleteTime;
}

// Hangs a pooled enemy under the first enemy spot, or under the spawn anchor when there are no
// spots. Position and scale are set after the parent, since they are local to it and a pooled node
// may still carry values from its last use.
void BattleController::PlaceEnemy(UnitEnemy* unit, const std::string& name,
                                       engine::Vector3 localPosition) {
  engine::Node* slot = listEnemySpot.empty() ? trSpawnEnemy.Get() : listEnemySpot.front().Get();
  engine::Node* go = unit->GetNode();
  go->name = name;
  go->SetParent(slot, false);
  go->localPosition = localPosition;
  go->localScale = engine::Vector3::One();
  unit->SetParent(slot);
}

// Takes a boss from the pool, places it and lists it. Returns null when there is no pool or no
// usable unit; the caller then finds no enemy listed, and ProcessReadyBossWave decides what an
// empty field means.
UnitBoss* BattleController::SpawnBoss(int32_t bossId, const EnemyData& data, const char* who) {
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  if (pool == nullptr) return nullptr;
  const SpecDataManager* spec = SpecDataManager::Instance();
  const BossMetaData* bossRow = spec ? spec->GetBossMetaData(bossId) : nullptr;
  if (InGameUI* hud = InGameUI::Instance()) hud->SetWaveInfo(bossRow ? bossRow->GetName() : std::string());
  engine::Node* go =
      pool->GetObjectFromPool(static_cast<ObjectPool::BossPoolObjectType>(bossId), engine::Vector3::Zero());
  auto* unit = go ? go->GetComponent<UnitBoss>() : nullptr;
  if (unit == nullptr) {
    base::Log::Error(base::Format("{0}: no unit for boss {1}; the boss is skipped", who, bossId));
    // An object without the expected component goes straight back, otherwise it would stay out of
    // the pool with nobody holding it.
    if (go != nullptr) pool->ReturnObjectToPool(go);
    return nullptr;
  }
  PlaceEnemy(unit, "Boss", engine::Vector3::Zero());
  unit->SetTarget(UnitHero::Leader());
  unit->Init();
  unit->SetData(data);
  unit->SetType(eEnemyType::Boss);
  unit->Idle();
  listBattleUnit.emplace_back(unit);
  // One boss is the whole enemy side, so its hp is the total. SpawnMonster leaves enemyAllHp
  // alone, because there a row of units makes up the sum.
  enemyAllHp = data.hp;
  BattleTrace::Event("spawn", unit, nullptr, data.hp);
  return unit;
}

// Picks one of the row's four monster columns with a draw of 0 to 3; the default branch takes the
// last. An unknown pool gives 0 and uses up no random number.
int32_t BattleController::PickMonsterID(int32_t monsterPoolId) {
  const SpecDataManager* spec = SpecDataManager::Instance();
  const MonsterPoolMetaData* row = spec ? spec->GetMonsterPoolMetaData(monsterPoolId) : nullptr;
  if (row == nullptr) return 0;
  switch (base::Random::Gameplay().Range(0, 4)) {
    case 0:
      return row->monster_1;
    case 1:
      return row->monster_2;
    case 2:
      return row->monster_3;
    default:
      return row->monster_4;
  }
}

// Like SpawnBoss, but sets no target: StepBattle hands targets out when the party makes contact.
UnitEnemy* BattleController::SpawnMonster(int32_t monsterId, const EnemyData& data, int32_t index,
                                          const char* who) {
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  if (pool == nullptr) return nullptr;
  engine::Node* go =
      pool->GetObjectFromPool(static_cast<ObjectPool::EnemyPoolObjectType>(monsterId), engine::Vector3::Zero());
  auto* unit = go ? go->GetComponent<UnitEnemy>() : nullptr;
  // Drawn before the unit check, so a monster that cannot be spawned uses up the same number of
  // the gameplay sequence as one that can.
  float r = base::Random::Gameplay().Range(-0.2f, 0.2f);
  if (unit == nullptr) {
    base::Log::Error(base::Format("{0}: no unit for monster {1}; it is skipped", who, monsterId));
    if (go != nullptr) pool->ReturnObjectToPool(go);
    return nullptr;
  }
  // The index spreads the row along x, one unit apart, and the same small offset goes to y and z.
  // Index 2 with r = 0.1 stands at (2, 0.1, 0.1).
  PlaceEnemy(unit, std::to_string(index), {static_cast<float>(index), r, r});
  unit->Init();
  unit->SetData(data);
  unit->SetType(eEnemyType::Enemy);
  listBattleUnit.emplace_back(unit);
  BattleTrace::Event("spawn", unit, nullptr, data.hp);
  return unit;
}

// Adds up the hp of enemies that are listed and not dead. HasTeamUnit does not look at Dead, so a
// unit that has fallen but is still listed counts there and adds nothing here.
base::Decimal BattleController::LiveEnemyHp() const {
  Decimal sum;
  for (const auto& ref : listBattleUnit) {
    const UnitBase* unit = ref.Get();
    if (unit != nullptr && unit->Team() == eUnitTeam::Enemy && !unit->Dead()) sum += unit->Hp();
  }
  return sum;
}

void BattleController::StopFlow() { StopAllCoroutines(); }

void BattleController::InitPos() {
  if (engine::Node* ally = trSpawnAlly.Get()) {
    ally->localPosition = {-NumberUtil::ALLY_GROUP_X, -1.85f, 0.0f};
  }
  if (engine::Node* enemy = trSpawnEnemy.Get()) {
    enemy->localPosition = {NumberUtil::ENEMY_GROUP_X, -1.85f, 0.0f};
  }
}

void BattleController::LoadBackground() {
  if (BackgroundManager* bg = BackgroundManager::Instance()) bg->Init();
}

// Resets the field for wave 1 and starts it. With isHeroRefresh the deck is spawned on top of what
// is listed, so the caller has to empty the list first, as RestartStage does; otherwise the heroes
// present are recentred and healed.
void BattleController::ReadyStage(bool isHeroRefresh) {
  isBoss = false;
  StopFlow();
  engine::Engine* eng = GetEngine();
  eng->GetClock().SetTimeScale(UserTimeScale());
  // The walk-out of ProcessNextStage may still be tweening the party anchor. It has to stop before
  // InitPos, or it would go on overwriting the start position.
  if (engine::Node* ally = trSpawnAlly.Get()) eng->Tweens().Kill(ally);
  if (CameraManager* camera = CameraManager::Instance()) {
    camera->Init();
    camera->StartGame();
  }
  if (InGameUI* hud = InGameUI::Instance()) hud->ShowHideGameDimmed(true, 0.8f);
  InitPos();
  LoadBackground();
  wave = 1;
  battleState = eBattleState::Ready;
  // No time limit until a mode sets one. StepBattle gives up as soon as clearActiveTime reaches
  // this value, so a timed mode has to set the limit together with starting the count.
  clearCompleteTime = -1.0f;
  for (const auto& ref : listBattleUnit) {
    UnitBase* unit = ref.Get();
    if (unit == nullptr || unit->Team() != eUnitTeam::Ally) continue;
    unit->GetNode()->localPosition = engine::Vector3::Zero();
    if (auto* hero = UnitBase::HeroOf(unit)) hero->RecoveryFull();
  }
  if (isHeroRefresh) SpawnHeroUnit();
  // Comes after the spawn because the maximum is zero while no title hero is listed.
  InitHeroesInfo();
  BattleTrace::Note("stage", base::Format("ready wave {0}", wave));
  ReadyWave();
}

void BattleController::ReadyWave() { StartCoroutine(ProcessReadyWave()); }

// Brings one wave from the walk to the fight. It only waits for contact; the walking itself and
// the moment of contact belong to StepBattle.
engine::Task BattleController::ProcessReadyWave() {
  battleState = eBattleState::Move;
  MoveHero();
  SpawnEnemyUnit();
  if (InGameUI* hud = InGameUI::Instance()) hud->SetWaveInfo("");
  // Loops that call into units run over a copy of the list, since such a call may add or remove
  // entries and would invalidate the iteration. A Ref in the copy can go empty meanwhile, hence
  // the null check.
  for (const auto& ref : std::vector<engine::Ref<UnitBase>>(listBattleUnit)) {
    if (UnitBase* unit = ref.Get()) unit->BattleReady();
  }
  if (engine::Node* enemy = trSpawnEnemy.Get()) {
    engine::Node* ally = trSpawnAlly.Get();
    engine::Vector3 at = enemy->GetPosition();
    // Measured from where the party stands now, because it has walked on since InitPos. Contact
    // happens at BATTLE_GAP, so the extra 5 leaves about five units to walk before the first enemy
    // is in reach.
    at.x = (ally ? ally->GetPosition().x : 0.0f) + NumberUtil::BATTLE_GAP + 5.0f;
    enemy->SetPosition(at);
  }
  if (!HasTeamUnit(true)) {
    if (IsSideMode()) {
      FailEntry(base::Format("wave {0} spawned no enemy", wave));
      co_return;
    }
    // Nothing spawned: the wave counts as cleared instead of leaving the party walking for ever.
    base::Log::Warning(base::Format("Battle: wave {0} spawned no enemy; it counts as cleared", wave));
    // Lets a frame pass before the wave is declared cleared, so DieAllEnemy does not run inside
    // the call that started this wave.
    co_await engine::NextFrame{};
    StopHero();
    DieAllEnemy(nullptr);
    co_return;
  }
  // StopHero clears the flag, normally from the contact branch of StepBattle. Until then the state
  // stays Move and StartHeroSkill refuses casts.
  co_await engine::WaitUntil{[this] { return !isAllyMove; }};
  battleState = eBattleState::Battle;
  BattleTrace::Note("state", "battle");
  for (const auto& ref : std::vector<engine::Ref<UnitBase>>(listBattleUnit)) {
    UnitBase* unit = ref.Get();
    if (unit == nullptr || unit->Team() != eUnitTeam::Enemy) continue;
    auto* enemy = dynamic_cast<UnitEnemy*>(unit);
    if (enemy != nullptr && enemy->EnemyType() == eEnemyType::Boss) continue;
    // Contact told every listed unit to attack. Enemies other than bosses are set back to idle
    // here, and just below the leader's target alone is started again, so the row is fought from
    // the front.
    unit->Idle();
  }
  if (UnitHero* leader = UnitHero::Leader()) {
    if (UnitBase* t = leader->Target()) t->AttackStart();
  }
}

// The boss counterpart of ReadyStage: it always rebuilds the party from the deck instead of
// keeping the heroes on the field. ClearUnit must precede SpawnHeroUnit, which only appends to the
// list.
void BattleController::EnterStageBoss() {
  isBoss = true;
  StopFlow();
  engine::Engine* eng = GetEngine();
  eng->GetClock().SetTimeScale(UserTimeScale());
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayBossBgm();
  if (CameraManager* camera = CameraManager::Instance()) {
    camera->Init();
    camera->StartGame();
  }
  if (InGameUI* hud = InGameUI::Instance()) hud->ShowHideGameDimmed(true, 0.8f);
  LoadBackground();
  if (engine::Node* ally = trSpawnAlly.Get()) eng->Tweens().Kill(ally);
  InitPos();
  ClearUnit();
  SpawnHeroUnit();
  InitHeroesInfo();
  if (LobbyUI* lobby = LobbyUI::Instance()) lobby->Init();
  if (InGameUI* hud = InGameUI::Instance()) hud->ShowHideBossInfo(false);
  BattleTrace::Note("boss", "enter");
  StartCoroutine(ProcessReadyBossWave());
}

// The boss version of ProcessReadyWave. It also runs the banner, and it has no idle pass because
// the boss keeps the attack order it got on contact.
engine::Task BattleController::ProcessReadyBossWave() {
  battleState = eBattleState::Move;
  MoveHero();
  SpawnBossUnit();
  for (const auto& ref : std::vector<engine::Ref<UnitBase>>(listBattleUnit)) {
    if (UnitBase* unit = ref.Get()) unit->BattleReady();
  }
  if (engine::Node* enemy = trSpawnEnemy.Get()) {
    engine::Node* ally = trSpawnAlly.Get();
    engine::Vector3 at = enemy->GetPosition();
    at.x = (ally ? ally->GetPosition().x : 0.0f) + NumberUtil::BATTLE_GAP + 5.0f;
    enemy->SetPosition(at);
  }
  if (engine::Node* banner = InGameUI::BossAppear()) {
    if (auto* rt = banner->GetComponent<engine::RectTransform>()) {
      rt->anchoredPosition.x = 725.0f;
      // The tween outlives this coroutine step, so it holds a Ref and does nothing once the banner
      // is gone. It covers 2898 units in 3 seconds, 966 a second at a constant pace.
      engine::Ref<engine::RectTransform> ref(rt);
      GetEngine()
          ->Tweens()
          .ValueTo(banner, 725.0f, -2173.0f, 3.0f,
                   [ref](float x) {
                     if (auto* r = ref.Get()) r->anchoredPosition.x = x;
                   })
          .SetEase(engine::Ease::Linear);
    }
  }
  if (!HasTeamUnit(true)) {
    if (IsSideMode()) {
      FailEntry("the boss wave spawned no boss");
      co_return;
    }
    base::Log::Warning("Battle: the boss wave spawned no boss; it counts as cleared");
    co_await engine::NextFrame{};
    StopHero();
    DieAllEnemy(nullptr);
    co_return;
  }
  // As long as the banner tween. The party goes on walking and can make contact in this time; only
  // the change to the Battle state waits.
  co_await engine::WaitForSeconds{3.0f};
  co_await engine::WaitUntil{[this] { return !isAllyMove || !HasTeamUnit(true); }};
  // The boss may fall during the banner (a skill): the field is won and the walk-out runs.
  if (!HasTeamUnit(true)) co_return;
  battleState = eBattleState::Battle;
  BattleTrace::Note("state", "boss battle");
}

void BattleController::StartNextStage() { StartCoroutine(ProcessNextStage()); }

// Walks the party out for two seconds and then either restarts the stage battle on this controller
// or leaves a side mode for a new stage battle.
engine::Task BattleController::ProcessNextStage() {
  battleState = eBattleState::Move;
  if (InGameUI* hud = InGameUI::Instance()) hud->ShowHideGameDimmed(false, 0.8f);
  for (const auto& ref : std::vector<engine::Ref<UnitBase>>(listBattleUnit)) {
    UnitBase* unit = ref.Get();
    if (unit == nullptr) continue;
    unit->BattleReady();
    if (auto* hero = UnitBase::HeroOf(unit)) hero->ChangeLayer(9);
  }
  if (engine::Node* ally = trSpawnAlly.Get()) {
    // Five units in two seconds, 2.5 a second. The wait below has the same length, so the battle
    // changes when the walk ends.
    GetEngine()->Tweens().MoveLocalXTo(ally, ally->localPosition.x + 5.0f, 2.0f).SetEase(engine::Ease::Linear);
  }
  co_await engine::WaitForSeconds{2.0f};
  // Read before EnterBattle, because the tab choice below needs the mode that was left, not the
  // one just entered.
  eBattleMode mode = InGameManager::BattleMode();
  if (mode == eBattleMode::Stage) {
    // Has to be the last step on this path: RestartStage stops all coroutines of the controller,
    // this one included.
    RestartStage(false);
  } else {
    InGameManager::EnterBattle(eBattleMode::Stage);
    // This controller is gone now; only statics below.
    if ((mode == eBattleMode::Mission || mode == eBattleMode::Dungeon) &&
        LobbyUI::ActiveTab() == eLobbyTabType::None) {
      if (LobbyUI* lobby = LobbyUI::Instance()) lobby->SelectTab(eLobbyTabType::DUNGEON);
    }
  }
}

// Starts the stage again with a fresh party or with the one on the field. The second way ends
// running skills and clears each hero but takes no enemy off the list, so it suits a field that is
// already won.
void BattleController::RestartStage(bool isHeroRefresh) {
  StopFlow();
  if (isHeroRefresh) {
    ClearUnit();
  } else {
    for (const auto& ref : std::vector<engine::Ref<UnitBase>>(listBattleUnit)) {
      auto* hero = UnitBase::HeroOf(ref.Get());
      if (hero == nullptr) continue;
      hero->SkillEnd();
      hero->Clear();
    }
  }
  ReadyStage(isHeroRefresh);
  if (LobbyUI* lobby = LobbyUI::Instance()) lobby->Refresh();
}

void BattleController::GameOver() {
  // Owned by this controller: removing the controller cancels the return.
  runGameOver = Invoke(2.0, [this] {
    // A battle started again within the two seconds has left the End state, and the return is then
    // dropped.
    if (battleState != eBattleState::End) return;
    // Must come before EnterBattle, which replaces this controller and would take the waiting help
    // popup with it.
    ShowPendingHelp();
    InGameManager::EnterBattle(eBattleMode::Stage);
  });
}

bool BattleController::IsSideMode() {
  switch (InGameManager::BattleMode()) {
    case eBattleMode::Mission:
    case eBattleMode::Promotion:
    case eBattleMode::Dungeon:
    case eBattleMode::Bandit:
      return true;
    default:
      return false;
  }
}

void BattleController::FailEntry(const std::string& why) {
  // A side mode with nothing to fight is a fault of its tables: nothing is won or raised, and
  // the stage battle comes back at once.
  base::Log::Error(base::Format("Battle: {0}; the {1} mode entry fails, back to the stage battle", why,
                                static_cast<int>(InGameManager::BattleMode())));
  BattleTrace::Note("entry", "failed");
  battleState = eBattleState::End;
  StopHero();
  // Deferred even at zero delay: FailEntry is called from a running coroutine of this controller,
  // and EnterBattle removes the controller.
  runGameOver = Invoke(0.0, [] { InGameManager::EnterBattle(eBattleMode::Stage); });
}

void BattleController::StopHero() {
  isAllyMove = false;
  for (const auto& ref : std::vector<engine::Ref<UnitBase>>(listBattleUnit)) {
    UnitBase* unit = ref.Get();
    if (unit != nullptr && unit->Team() == eUnitTeam::Ally) unit->Idle();
  }
}

// Only raises the flag and puts the allies in their walking state; StepBattle shifts the anchor
// they hang under.
void BattleController::MoveHero() {
  isAllyMove = true;
  for (const auto& ref : std::vector<engine::Ref<UnitBase>>(listBattleUnit)) {
    UnitBase* unit = ref.Get();
    if (unit != nullptr && unit->Team() == eUnitTeam::Ally) unit->Move();
  }
}

// Empties the field: each unit is cleared before its node goes back to the pool. The static leader
// is reset as well, since it would otherwise still point at a pooled hero.
void BattleController::ClearUnit() {
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  for (const auto& ref : listBattleUnit) {
    UnitBase* unit = ref.Get();
    if (unit == nullptr) continue;
    unit->Clear();
    if (pool != nullptr) pool->ReturnObjectToPool(unit->GetNode());
  }
  listBattleUnit.clear();
  UnitHero::ResetLeader();
}

void BattleController::Clear() {
  InGameUI::ClearFloatingRewards();
  ClearUnit();
}

float BattleController::GetMoveSpeed() const {
  return MOVE_DEFAULT_SPD +
         MOVE_DEFAULT_SPD * (DataManager::GetAwakenDataStat(eAwakenType::MOVE_SPD_RATE) +
                             DataManager::GetShoesRate());
}

void BattleController::StartAwaken() {}

// Asks whether a side still has a listed unit, dead or not. DeadUnit therefore removes the fallen
// unit before it asks.
bool BattleController::HasTeamUnit(bool enemyTeam) const {
  eUnitTeam want = enemyTeam ? eUnitTeam::Enemy : eUnitTeam::Ally;
  return std::any_of(listBattleUnit.begin(), listBattleUnit.end(), [want](const auto& ref) {
    const UnitBase* unit = ref.Get();
    return unit != nullptr && unit->Team() == want;
  });
}

// The per-frame step: walk or make contact, then the time limit, then regeneration. Derived modes
// override it.
void BattleController::StepBattle(float dt) {
  if (isAllyMove) {
    UnitHero* leader = UnitHero::Leader();
    UnitBase* nearest = leader ? FindUnitForAttack(leader) : nullptr;
    engine::Node* ally = trSpawnAlly.Get();
    // The distance runs from the party anchor, not from the leader, to the living enemy nearest to
    // the leader.
    if (nearest != nullptr && ally != nullptr &&
        engine::Vector3::Distance(ally->GetPosition(), nearest->GetNode()->GetPosition()) <=
            NumberUtil::BATTLE_GAP) {
      // The party stops first, as StopHero sets allies idle and would undo the attack orders given
      // below. Enemies are aimed at the leader, allies at the nearest enemy. The frame ends here,
      // so neither the time limit nor regeneration advances in it.
      StopHero();
      for (const auto& ref : std::vector<engine::Ref<UnitBase>>(listBattleUnit)) {
        UnitBase* unit = ref.Get();
        if (unit == nullptr) continue;
        unit->SetTarget(unit->Team() == eUnitTeam::Enemy ? static_cast<UnitBase*>(leader) : nearest);
        unit->AttackStart();
      }
      BattleTrace::Event("contact", leader, nearest);
      return;
    }
    // The time step is capped so that one long frame cannot carry the party far past the point of
    // contact.
    if (ally != nullptr) ally->localPosition.x += std::min(kMaxWalkStep, dt) * GetMoveSpeed();
  }
  // The count runs upwards, and only while an enemy is listed, so walks between waves cost no
  // time. With a limit of 30, a step from 29.99 to 30.01 ends the battle.
  if (clearActiveTime > -1.0f && HasTeamUnit(true)) {
    clearActiveTime += dt;
    if (clearCompleteTime <= clearActiveTime) {
      // Switched off before GiveUp, so the timeout cannot fire again on the next frame.
      clearActiveTime = -1.0f;
      BattleTrace::Note("timeout", "");
      GiveUp();
    }
  }
  UpdateHp(dt);
  UpdateMana(dt);
}

void BattleController::Update() { StepBattle(GetEngine()->GetClock().DeltaTime()); }

void BattleController::RemapRefs(const engine::CloneMap& map) {
  map.Remap(trSpawnAlly);
  map.Remap(trSpawnEnemy);
  map.Remap(trBossSpot);
}

// Also drops entries whose unit no longer exists. The unit is neither cleared nor returned to the
// pool; that stays with the caller.
void BattleController::RemoveFromBattleList(UnitBase* unit) {
  std::erase_if(listBattleUnit, [unit](const auto& ref) { return ref.Get() == unit || !ref; });
}

// ---- party pools ---------------------------------------------------------------------------

base::Decimal BattleController::GetHerosMaxHp() {
  // The party's maximum comes from the title hero alone; the other heroes add only through the
  // shared rates. Without a title hero on the field it is zero, and callers have to cope with
  // that.
  UnitHero* title = FindHero(UnitHero::TITLE_HERO_ID);
  if (title == nullptr) return Decimal::Zero();
  Decimal base = title->MaxHp() + DataManager::GetTrainingStat(eTrainingType::HP);
  // The brackets multiply each other, while ring and equipment add within one bracket. A base of
  // 1000 with brackets of 1.1 and 1.2 gives 1320; the promotion multiple is applied after
  // rounding, so a multiple of 2 gives 2640.
  float f = (1.0f + DataManager::GetOwnHeroRate(eOwnKey::MAX_HP)) *
            (1.0f + DataManager::GetBookStatRate(50003)) * (1.0f + DataManager::GetRuneStatRate(60003)) *
            (1.0f + DataManager::GetTrainingStat(eTrainingType::HP_RATE).ToFloat()) *
            (1.0f + DataManager::GetSynergyStatRate(eSetBonusType::HP)) *
            (1.0f + DataManager::GetHonorStat(eHonorType::HP)) *
            (1.0f + DataManager::GetRingRate() + DataManager::GetOwnEquipRate(eEquipStatType::HP_ALL));
  return Decimal::Round(base * Util::ToDecimal(f)) * Util::ToDecimal(DataManager::GetPromotionMultiple());
}

// The bonuses are summed and applied once to the configured base. Halves round to the even number
// in the default rounding mode: a base of 10 with a bonus of 0.25 adds 2.5, rounded to 2, and
// gives 12.
int32_t BattleController::GetMaxMana() const {
  const DataManager* dm = DataManager::Instance();
  int32_t m = dm ? dm->GetIntConfig(ConfigType::heroes_default_mana_value) : 0;
  float bonus = DataManager::GetOwnHeroRate(eOwnKey::MAX_MANA) + DataManager::GetBookStatRate(50005) +
                DataManager::GetRuneStatRate(60005) + DataManager::GetSynergyStatRate(eSetBonusType::MANA) +
                DataManager::GetOwnEquipRate(eEquipStatType::MANA_REGEN);
  return m + static_cast<int32_t>(std::nearbyint(static_cast<float>(m) * bonus));
}

// Fills both pools. maxHp keeps the value from this moment and serves HeroesHpState when the live
// maximum is zero.
void BattleController::InitHeroesInfo() {
  hp = maxHp = GetHerosMaxHp();
  mana = static_cast<float>(GetMaxMana());
}

float BattleController::HeroesHpRate() {
  Decimal max = GetHerosMaxHp();
  if (max <= Decimal::Zero()) return 0.0f;
  return (hp / max).ToFloat();
}

float BattleController::HeroesManaRate() const {
  int32_t max = GetMaxMana();
  if (max <= 0) return 0.0f;
  return mana / static_cast<float>(max);
}

std::string BattleController::HeroesHpState() {
  // While no title hero stands on the field (a give-up takes the party off until the next
  // battle places it) the pool keeps the maximum it was filled to.
  Decimal max = GetHerosMaxHp();
  if (max <= Decimal::Zero()) max = maxHp;
  return base::Format("{0:n00}/{1:n00}", hp, max);
}

std::string BattleController::HeroesManaState() const {
  return base::Format("{0:n00}/{1:n00}", mana, GetMaxMana());
}

// The share of the maximum regained per second: one percent, scaled up by the summed bonuses.
// Bonuses of 0.5 give 0.015, or 15 hp a second on a pool of 1000.
float BattleController::GetAddHpRate() const {
  return 0.01f + 0.01f * (DataManager::GetOwnHeroRate(eOwnKey::HP_REGEN) +
                          DataManager::GetTrainingDataStat(eTrainingType::HP_REGEN_RATE) +
                          DataManager::GetBookStatRate(50004) + DataManager::GetRuneStatRate(60004) +
                          DataManager::GetSynergyStatRate(eSetBonusType::HP_REGEN));
}

float BattleController::GetAddManaRate() const {
  return 0.01f + 0.01f * (DataManager::GetOwnHeroRate(eOwnKey::MANA_REGEN) +
                          DataManager::GetBookStatRate(50006) + DataManager::GetRuneStatRate(60006) +
                          DataManager::GetSynergyStatRate(eSetBonusType::MANA_REGEN));
}

// Nothing regenerates once the battle has ended. The maximum is computed anew on each call, so a
// stat change takes effect at once, and the last check trims the pool when the maximum has
// dropped.
void BattleController::UpdateHp(float dt) {
  if (battleState == eBattleState::End) return;
  Decimal max = GetHerosMaxHp();
  if (hp < max) hp += max * Util::ToDecimal(GetAddHpRate() * dt);
  if (hp > max) hp = max;
}

void BattleController::UpdateMana(float dt) {
  if (battleState == eBattleState::End) return;
  float max = static_cast<float>(GetMaxMana());
  // Mana is kept as a float because one frame usually adds less than a whole point.
  if (mana < max) mana += GetAddManaRate() * dt * max;
  if (mana > max) mana = max;
}

void BattleController::Heal(const base::Decimal& amount) {
  hp += amount;
  Decimal max = GetHerosMaxHp();
  if (hp > max) hp = max;
}

void BattleController::AddMana(int32_t amount) {
  mana += static_cast<float>(amount);
  float max = static_cast<float>(GetMaxMana());
  if (mana > max) mana = max;
}

// All or nothing: with too little mana the pool is left untouched and the result is false.
bool BattleController::UseMana(int32_t amount) {
  if (mana < static_cast<float>(amount)) return false;
  mana -= static_cast<float>(amount);
  return true;
}

// Sums the hp held by the single ally units. This is not the shared pool, which DamageHero and
// Heal work on.
base::Decimal BattleController::GetAllyHp() const {
  Decimal sum;
  for (const auto& ref : listBattleUnit) {
    const UnitBase* unit = ref.Get();
    if (unit != nullptr && unit->Team() == eUnitTeam::Ally) sum += unit->Hp();
  }
  return sum;
}

bool BattleController::CanMiss() const {
  float rate = DataManager::GetOwnEquipRate(eEquipStatType::AVOID_HIT);
  // A rate of 0.25 is compared as 25 against the roll, so rolls 0 to 24 miss. A rate of 0 never
  // misses, because even a roll of 0 is not below it.
  return rate * 100.0f > static_cast<float>(base::Random::Gameplay().Range(0, 100));
}

// Reduces damage by a share and rounds the result: 50 with a rate of 0.2 becomes 40. Without a
// reduction the damage passes through unrounded.
base::Decimal BattleController::GetCheckDamage(const base::Decimal& damage) const {
  float r = DataManager::GetOwnEquipRate(eEquipStatType::DAMAGE_RED);
  if (r <= 0.0f) return damage;
  return Decimal::Round(damage - damage * Util::ToDecimal(r));
}

// Applies one enemy hit to the party. An empty pool ignores further hits, so the hit that empties
// it is the one that calls GiveUp.
void BattleController::DamageHero(DamageData data) {
  if (hp <= Decimal::Zero()) return;
  data.isMiss = CanMiss();
  data.damage = GetCheckDamage(data.damage);
  if (data.isMiss) {
    BattleTrace::Event("miss", UnitHero::Leader());
    if (UnitHero* leader = UnitHero::Leader()) leader->ShowDamageEffect(data);
    return;
  }
  for (const auto& ref : std::vector<engine::Ref<UnitBase>>(listBattleUnit)) {
    // Each hero gets the hit with the reduced damage, but the shared pool below is charged once,
    // however many heroes stand.
    if (auto* hero = UnitBase::HeroOf(ref.Get())) hero->DamageHero(data);
  }
  hp -= data.damage;
  BattleTrace::Event("party_hit", nullptr, nullptr, data.damage);
  if (hp <= Decimal::Zero()) {
    hp = Decimal::Zero();
    GiveUp();
  }
}

void BattleController::FellParty() {
  BattleTrace::Note("giveup", "");
  // The party can fall in the middle of a skill, with the clock slowed and a hero moved to the
  // skill layer. Both are put back before the deaths play.
  GetEngine()->GetClock().SetTimeScale(UserTimeScale());
  for (const auto& ref : std::vector<engine::Ref<UnitBase>>(listBattleUnit)) {
    auto* hero = UnitBase::HeroOf(ref.Get());
    if (hero == nullptr) continue;
    hero->ChangeLayer(9);
    hero->Death();
  }
  PlaySound(eSoundID::sfx_defeat);
}

// Ends the battle as a defeat, called by the time limit, by an empty hp pool or from outside. It
// does not set the End state itself; DeadUnit does that once no ally is listed.
void BattleController::GiveUp() {
  if (battleState == eBattleState::End) return;
  // Nothing to give up while no enemy is on the field (the walk between waves or out of a stage).
  if (!HasTeamUnit(true)) return;
  if (isBoss && InGameManager::BattleMode() == eBattleMode::Stage) {
    // Done before the party falls, while the boss still stands and its remaining hp rate can be
    // read.
    if (DataManager* dm = DataManager::Instance()) dm->CheckRequestRanking(GetEnemyHpRate());
  }
  FellParty();
  // The fade and the help popup belong to this battle: a mode entered meanwhile removes this
  // controller and them with it. The return to the stage battle (due at the same moment as the
  // help) shows a help still pending before it replaces this controller.
  runGiveUpFade = Invoke(0.5, [] {
    if (InGameUI* hud = InGameUI::Instance()) hud->ShowHideGameDimmed(false, 0.8f);
  });
  runGiveUpHelp = Invoke(2.0, [] { PopupManager::Show(ePopupType::Help); });
}

void BattleController::ShowPendingHelp() {
  engine::Engine* eng = GetEngine();
  if (eng == nullptr || !eng->IsInvokePending(runGiveUpHelp)) return;
  // Cancelled before showing, so the popup appears once and not a second time when its delay runs
  // out.
  eng->CancelInvoke(runGiveUpHelp);
  PopupManager::Show(ePopupType::Help);
}

// ---- kills and rewards -----------------------------------------------------------------------

eRewardType BattleController::GetEnemyRewardType() {
  // Repeated entries act as weights: under an even pick EXP and COIN each come up twice as often
  // as ORE.
  static const std::vector<eRewardType> kinds = {eRewardType::EXP, eRewardType::EXP, eRewardType::ORE,
                                                 eRewardType::COIN, eRewardType::COIN};
  return Util::RandomPick(kinds);
}

int64_t BattleController::GetStageChestCoin() {
  const DataManager* dm = DataManager::Instance();
  return dm ? dm->GetStageCoinReward() : 0;
}

base::Decimal BattleController::GetStageChestExp() {
  const DataManager* dm = DataManager::Instance();
  return dm ? dm->GetStageExpReward() : Decimal::Zero();
}

int64_t BattleController::GetStageChestOre() {
  const DataManager* dm = DataManager::Instance();
  return dm ? dm->GetStageOreReward() : 0;
}

// Pays one kill. The amounts come from the enemy getters, which a mode can override. Coins, exp
// and ore go through an earn calculation first, whereas medals are paid exactly as GetEnemyMedal
// returns them. Other types pay nothing.
void BattleController::ReceiveReward(eRewardType type) {
  DataManager* dm = DataManager::Instance();
  if (dm == nullptr) return;
  switch (type) {
    case eRewardType::COIN: {
      int64_t coins = DataManager::GetEarnCoin(GetEnemyCoin());
      dm->AddCoin(coins);
      AddFloatingReward(eRewardType::COIN, Decimal(coins));
      BattleTrace::Note("reward", base::Format("coin {0}", coins));
      break;
    }
    case eRewardType::EXP: {
      Decimal exp = DataManager::GetEarnExp(GetEnemyExp());
      dm->AddExp(exp);
      AddFloatingReward(eRewardType::EXP, exp);
      BattleTrace::Note("reward", "exp " + exp.ToString());
      break;
    }
    case eRewardType::ORE: {
      int64_t ore = DataManager::GetEarnOre(GetEnemyOre());
      dm->AddOre(ore);
      AddFloatingReward(eRewardType::ORE, Decimal(ore));
      BattleTrace::Note("reward", base::Format("ore {0}", ore));
      break;
    }
    case eRewardType::MEDAL: {
      int64_t medal = GetEnemyMedal();
      dm->AddMedal(medal);
      AddFloatingReward(eRewardType::MEDAL, Decimal(medal));
      BattleTrace::Note("reward", base::Format("medal {0}", medal));
      break;
    }
    default:
      break;
  }
}

// Takes a fallen unit off the list, pays for it if it was an enemy, and then decides whether the
// field is won or the party is wiped out.
void BattleController::DeadUnit(UnitBase* unit) {
  if (unit == nullptr) return;
  BattleTrace::Event("dead", unit);
  // Must come first: the HasTeamUnit checks below have to see the field without this unit.
  RemoveFromBattleList(unit);
  DataManager* dm = DataManager::Instance();
  const bool enemyTeam = unit->Team() == eUnitTeam::Enemy;
  if (enemyTeam) {
    auto* enemy = dynamic_cast<UnitEnemy*>(unit);
    eEnemyType kind = enemy ? enemy->EnemyType() : eEnemyType::Enemy;
    if (kind == eEnemyType::Chest) {
      int64_t coins = DataManager::GetEarnCoin(GetStageChestCoin());
      Decimal exp = DataManager::GetEarnExp(GetStageChestExp());
      int64_t ore = DataManager::GetEarnStone(GetStageChestOre());
      if (dm != nullptr) {
        dm->AddCoin(coins);
        dm->AddExp(exp);
        dm->AddOre(ore);
      }
      AddFloatingReward(eRewardType::COIN, Decimal(coins));
      AddFloatingReward(eRewardType::EXP, exp);
      AddFloatingReward(eRewardType::ORE, Decimal(ore));
      BattleTrace::Note("reward", base::Format("chest coin {0} exp {1} ore {2}", coins, exp, ore));
    } else if (kind == eEnemyType::Boss) {
      int64_t coins = DataManager::GetEarnCoin(GetBossCoin());
      Decimal exp = DataManager::GetEarnExp(GetBossExp());
      int64_t ore = DataManager::GetEarnOre(GetBossOre());
      int64_t stones = DataManager::GetEarnStone(GetBossStone());
      int64_t jewels = GetBossJewel();
      std::vector<RewardData> list;
      if (coins > 0) list.emplace_back(eRewardType::COIN, 0, coins);
      if (exp > Decimal::Zero()) {
        // Exp is a Decimal, so the entry is created with zero and its count filled in afterwards.
        list.emplace_back(eRewardType::EXP, 0, int64_t{0});
        list.back().count = exp;
      }
      if (ore > 0) list.emplace_back(eRewardType::ORE, 0, ore);
      if (stones > 0) list.emplace_back(eRewardType::STONE, 0, stones);
      if (jewels > 0) list.emplace_back(eRewardType::JEWEL, 0, jewels);
      BattleTrace::Note("reward", base::Format("boss coin {0} exp {1} ore {2} stone {3} jewel {4}", coins,
                                               exp, ore, stones, jewels));
      // Boss rewards are saved as one list and shown in a popup, unlike the direct payment of
      // other kills. Amounts of zero were left out above, and an empty list opens no popup.
      if (!list.empty()) {
        if (RewardManager* rewards = RewardManager::Instance()) rewards->SaveRewards(list);
        PopupOpener::ShowClearReward(list);
      }
    } else {
      ReceiveReward(GetEnemyRewardType());
      if (GetEquipDropRate()) {
        int32_t id = GetEquipReward();
        if (dm != nullptr) dm->AddEquip(id, 1);
        AddFloatingReward(eRewardType::EQUIP, Decimal(int32_t{1}), id);
        BattleTrace::Note("drop", base::Format("equip {0}", id));
      }
      if (QuestManager* quests = QuestManager::Instance()) {
        quests->ReportQuest(QuestID::KILL_MINIONS, 1, false, true);
      }
    }
    // The party walks on after each kill. If another enemy is already in reach, the next
    // StepBattle finds it, stops the party and hands out new targets.
    MoveHero();
    RefreshLobby();
    if (!HasTeamUnit(true)) {
      DieAllEnemy(unit);
      // DieAllEnemy is virtual and may already have started what comes next, so the wipe-out check
      // is not run on top of it.
      return;
    }
  }
  if (!HasTeamUnit(false) && battleState != eBattleState::End) {
    StopHero();
    // The flow is stopped before End is set, so no waiting coroutine can later put the state back
    // to Battle. End must be set by the time GameOver's delayed call checks it.
    StopFlow();
    battleState = eBattleState::End;
    BattleTrace::Note("state", "wiped");
    GameOver();
  }
}

// ---- roster, targets, hero skills -----------------------------------------------------------

void BattleController::SpawnHeroUnit() {
  const UserData* user = DataManager::User();
  if (user == nullptr) return;
  for (size_t i = 0; i < user->deck.size(); ++i) {
    if (i >= listAllySpot.size()) {
      base::Log::Error(base::Format("Battle: the deck holds {0} heroes but there are {1} slots",
                                    user->deck.size(), listAllySpot.size()));
      break;
    }
    // Deck position and slot position match, and the first deck entry becomes the leader.
    CreateHero(user->deck[i], listAllySpot[i].Get(), i == 0);
  }
}

// Takes a hero from the pool, sets it up in a slot and lists it. On null nothing was listed and
// the slot stays empty; callers carry on without it.
UnitHero* BattleController::CreateHero(int32_t heroID, engine::Node* parent, bool isLeader) {
  DataManager* dm = DataManager::Instance();
  HeroData* heroData = dm ? dm->GetHeroData(heroID) : nullptr;
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  if (heroData == nullptr || pool == nullptr) {
    base::Log::Error(base::Format("Battle: hero {0} cannot be created (no data or no pool)", heroID));
    return nullptr;
  }
  engine::Node* go = pool->GetObjectFromPool(static_cast<ObjectPool::HeroPoolObjectType>(heroID),
                                             engine::Vector3::Zero());
  auto* hero = go ? go->GetComponent<UnitHero>() : nullptr;
  if (hero == nullptr) {
    base::Log::Error(base::Format("Battle: no hero unit for hero {0}; the slot stays empty", heroID));
    if (go != nullptr) pool->ReturnObjectToPool(go);
    return nullptr;
  }
  hero->Init();
  hero->SetParent(parent);
  hero->SetData(heroData);
  hero->SetLeader(isLeader);
  go->SetParent(parent, false);
  go->localPosition = engine::Vector3::Zero();
  go->localScale = engine::Vector3::One();
  listBattleUnit.emplace_back(hero);
  return hero;
}

// Brings the field in line with the deck without restarting the battle. With heroes 1, 2, 3 and a
// deck of 1, 3, 5, heroes 1 and 3 move to the first two slots, 5 is created in the third, and 2
// goes back to the pool. The hp and mana pools are not refilled.
void BattleController::ChangeHero() {
  std::vector<UnitHero*> leftovers;
  for (const auto& ref : listBattleUnit) {
    UnitBase* unit = ref.Get();
    if (unit == nullptr || unit->Team() != eUnitTeam::Ally) continue;
    if (auto* hero = UnitBase::HeroOf(unit)) {
      leftovers.push_back(hero);
      // All heroes leave their slots first, so a hero can take a slot that another one held.
      hero->SetParent(nullptr);
      hero->GetNode()->SetParent(nullptr, true);
    }
  }
  const UserData* user = DataManager::User();
  std::vector<UnitHero*> kept;
  if (user != nullptr) {
    for (size_t i = 0; i < user->deck.size() && i < listAllySpot.size(); ++i) {
      int32_t h = user->deck[i];
      engine::Node* slot = listAllySpot[i].Get();
      auto it = std::find_if(leftovers.begin(), leftovers.end(),
                             [h](const UnitHero* u) { return u->data && u->data->id == h; });
      if (it != leftovers.end()) {
        UnitHero* hero = *it;
        hero->SetParent(slot);
        hero->GetNode()->SetParent(slot, false);
        hero->GetNode()->localPosition = engine::Vector3::Zero();
      } else if (UnitHero* hero = CreateHero(h, slot, false)) {
        // A newcomer joins what the party is doing: in battle it takes the leader's target and
        // attacks only if the leader does, otherwise it gets ready or walks.
        if (battleState == eBattleState::Battle) {
          UnitHero* leader = UnitHero::Leader();
          hero->SetTarget(leader ? leader->Target() : nullptr);
          if (leader != nullptr && leader->State() == eUnitState::Attack) hero->AttackStart();
        } else if (battleState == eBattleState::Ready) {
          hero->BattleReady();
        } else {
          hero->Move();
        }
      }
      // What is left after the loop are the heroes no longer in the deck, and those are removed
      // below.
      std::erase_if(leftovers, [h](const UnitHero* u) { return u->data && u->data->id == h; });
    }
  }
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  for (UnitHero* hero : leftovers) {
    // The static leader must not keep pointing at a hero that goes back to the pool.
    if (hero == UnitHero::Leader()) UnitHero::ResetLeader();
    hero->Clear();
    RemoveFromBattleList(hero);
    if (pool != nullptr) pool->ReturnObjectToPool(hero->GetNode());
  }
  RefreshMainPanel();
}

UnitHero* BattleController::FindHero(int32_t id) const {
  for (const auto& ref : listBattleUnit) {
    auto* hero = UnitBase::HeroOf(ref.Get());
    if (hero != nullptr && hero->Team() == eUnitTeam::Ally && hero->data && hero->data->id == id) {
      return hero;
    }
  }
  return nullptr;
}

// Returns the nearest living unit of the other team, or null. On equal distance the one listed
// earlier wins, because only a strictly smaller distance replaces it.
UnitBase* BattleController::FindUnitForAttack(const UnitBase* unit) const {
  if (unit == nullptr) return nullptr;
  engine::Vector3 from = unit->GetNode()->GetPosition();
  UnitBase* best = nullptr;
  float bestDistance = 0.0f;
  for (const auto& ref : listBattleUnit) {
    UnitBase* other = ref.Get();
    if (other == nullptr || other == unit || other->Dead() || other->Team() == unit->Team()) continue;
    float d = engine::Vector3::Distance(from, other->GetNode()->GetPosition());
    if (best == nullptr || d < bestDistance) {
      best = other;
      bestDistance = d;
    }
  }
  return best;
}

// Returns all living opponents, nearest first; count does not shorten the list. The stable sort
// keeps list order for equal distances.
std::vector<UnitBase*> BattleController::FindUnitListForAttack(const UnitBase* unit,
                                                               int32_t count) const {
  (void)count;
  std::vector<std::pair<float, UnitBase*>> found;
  if (unit == nullptr) return {};
  engine::Vector3 from = unit->GetNode()->GetPosition();
  for (const auto& ref : listBattleUnit) {
    UnitBase* other = ref.Get();
    if (other == nullptr || other == unit || other->Dead() || other->Team() == unit->Team()) continue;
    found.emplace_back(engine::Vector3::Distance(from, other->GetNode()->GetPosition()), other);
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<UnitBase*> out;
  out.reserve(found.size());
  for (const auto& entry : found) out.push_back(entry.second);
  return out;
}

// True means the cast was accepted and its mana taken. The title hero, a cool time of zero, any
// state other than Battle and too little mana are refused. A hero without a skill row casts for
// free.
bool BattleController::StartHeroSkill(const HeroData& data) {
  if (data.id == UnitHero::TITLE_HERO_ID || battleState != eBattleState::Battle) return false;
  if (data.SkillCoolTime() == 0.0f) return false;
  const SkillMetaData* skillRow = data.SkillMetaData();
  int32_t cost = skillRow ? skillRow->mana : 0;
  if (mana < static_cast<float>(cost)) return false;
  mana -= static_cast<float>(cost);
  // The id is passed rather than the data, since the coroutine may still be running after the
  // caller's reference has gone.
  StartCoroutine(ProcessHeroSkill(data.id));
  if (DataManager::IsGuideMission(GuideMissionType::USE_SKILL, false)) RefreshMainPanel();
  return true;
}

engine::Task BattleController::ProcessHeroSkill(int32_t heroID) {
  UnitHero* hero = FindHero(heroID);
  if (hero == nullptr || !hero->SkillReady()) co_return;
  if (MissionManager* missions = MissionManager::Instance()) {
    missions->ReportMission(GuideMissionType::USE_SKILL, 1);
  }
  // Created only after the checks, so a cast that stops there touches neither clock nor layer.
  // From here on its destructor cleans up, whether the coroutine ends normally or is stopped
  // during a wait.
  SkillRestore restore{engine::Ref<UnitHero>(hero), GetEngine(), true};
  if (DataManager::IsSettingSkillReady() || InGameManager::BattleMode() == eBattleMode::Intro) {
    if (InGameUI* hud = InGameUI::Instance()) hud->ShowHideSkillBg(true);
    co_await engine::WaitForEndOfFrame{};
    if (UnitHero* h = restore.hero.Get()) h->ChangeLayer(12);
    // A tenth of the player's own speed, so a setting of 2 slows to 0.2. Leaving the function
    // brings back the full value.
    GetEngine()->GetClock().SetTimeScale(UserTimeScale() * 0.1f);
    co_await engine::WaitForSeconds{0.05f};
  }
}

// True while no ally is in its skill start; an empty field counts as free too.
bool BattleController::CanReadySkillHero() const {
  return std::none_of(listBattleUnit.begin(), listBattleUnit.end(), [](const auto& ref) {
    const UnitBase* unit = ref.Get();
    return unit != nullptr && unit->Team() == eUnitTeam::Ally && unit->State() == eUnitState::SkillStart;
  });
}

// Sums the attack of the listed heroes without a critical, so the result does not depend on a
// critical roll.
base::Decimal BattleController::GetHeroSkillAtk() const {
  Decimal sum;
  for (const auto& ref : listBattleUnit) {
    auto* hero = UnitBase::HeroOf(ref.Get());
    if (hero != nullptr && hero->Team() == eUnitTeam::Ally) sum += hero->GetHeroAttack(eCriticalType::None);
  }
  return sum;
}

void BattleController::UpdataGradeHero(int32_t _id) {
  if (UnitHero* hero = FindHero(_id)) hero->UpdateStarData();
}

void BattleController::UpgradeHeroData(int32_t heroID) {
  if (UnitHero* hero = FindHero(heroID)) hero->UpgradeData();
}

// Refreshes the heroes on the field only. The hp pool needs no call of its own, because
// GetHerosMaxHp reads the training values each time.
void BattleController::UpdateTraining() {
  for (const auto& ref : listBattleUnit) {
    if (auto* hero = UnitBase::HeroOf(ref.Get())) hero->UpgradeData();
  }
}
