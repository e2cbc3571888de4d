/*
 * Holds the game scene together: it starts play once pools and data are ready, swaps battle
 * controllers, rolls the calendar over and runs the awaken gauge. The static functions are the
 * door for other code and answer with neutral values when no manager exists; those ending in
 * "Here" do the work on the instance. One controller at most is current: entering a mode removes
 * the old one, adds the new one to this node, hands it the slots and readies its stage. Update
 * does nothing until StartGame has finished its waits.
 */
#include "battle/InGameManager.h"

#include <algorithm>
#include <charconv>

#include "base/DateTime.h"
#include "base/Log.h"
#include "battle/BanditBattleController.h"
#include "battle/BattleController.h"
#include "battle/BattleTrace.h"
#include "battle/CameraManager.h"
#include "battle/DungeonBattleController.h"
#include "battle/IntroBattleController.h"
#include "battle/IntroMovie.h"
#include "battle/MissionBattleController.h"
#include "battle/ObjectPoolManager.h"
#include "battle/PromotionBattleController.h"
#include "battle/StageBattleController.h"
#include "battle/UnitHero.h"
#include "data/DataManager.h"
#include "data/LanguageManager.h"
#include "data/Preference.h"
#include "data/QuestManager.h"
#include "data/SoundManager.h"
#include "data/records/TimeData.h"
#include "data/records/TimePackage.h"
#include "data/records/UserData.h"
#include "data/spec/SpecEnums.h"
#include "engine/Engine.h"
#include "platform/AppControl.h"
#include "popups/PopupManager.h"
#include "popups/PopupOpener.h"
#include "screen/hud/InGameUI.h"
#include "screen/lobby/LobbyUI.h"
#include "server/AttributionManager.h"
#include "server/ChatManager.h"
#include "server/NetworkManager.h"

namespace {

// The popup now when none is open, else queued behind the open ones.
void ShowOrQueue(ePopupType type) {
  // A popup that is already open is not covered; the new one waits its turn.
  if (PopupManager::StackCount() > 0) {
    PopupManager::AddLayer(type);
  } else {
    PopupManager::Show(type);
  }
}

void PlaySound(eSoundID id) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(id);
}

}  // namespace

// ---- the battle as the rest of the game sees it -----------------------------------------------

eBattleMode InGameManager::BattleMode() {
  const InGameManager* m = Instance();
  return m ? m->battleMode : eBattleMode::None;
}

BattleController* InGameManager::Battle() {
  const InGameManager* m = Instance();
  return m ? m->battleController.Get() : nullptr;
}

bool InGameManager::IsIntroBattle() {
  const InGameManager* m = Instance();
  return m != nullptr && m->IntroBattleRunning();
}

bool InGameManager::IsAwakenActive() {
  const InGameManager* m = Instance();
  return m != nullptr && m->AwakenRunning();
}

// The cast yields null both for other battle types and when no battle runs, and both give 0.
float InGameManager::BanditClearTime() {
  const auto* bandit = dynamic_cast<const BanditBattleController*>(Battle());
  return bandit ? static_cast<float>(bandit->ClearBanditTime()) : 0.0f;
}

void InGameManager::EnterBattle(eBattleMode mode) {
  if (InGameManager* m = Instance()) m->EnterBattleHere(mode);
}

void InGameManager::RemoveBattle() {
  if (InGameManager* m = Instance()) m->RemoveBattleHere();
}

// Does nothing when no battle is running, so every path that switches or ends a battle can call
// it. Clear comes first, while the controller is still enabled. Resetting the reference at the end
// makes Battle() return null at once, though the component lives until the frame ends.
void InGameManager::RemoveBattleHere() {
  BattleController* battle = battleController.Get();
  if (battle == nullptr) return;
  battle->Clear();
  // Disabled now, so its sequences and its pending returns end at once; destroyed at the end of
  // the frame.
  battle->SetEnabled(false);
  GetEngine()->Destroy(battle);
  battleController.Reset();
}

void InGameManager::EnterBattleHere(eBattleMode mode) {
  // Set before the old battle is cleared, so code that asks for the mode during the clean-up
  // already sees the new one.
  battleMode = mode;
  RemoveBattleHere();
  BattleController* battle = nullptr;
  engine::Node* node = GetNode();
  switch (mode) {
    case eBattleMode::Intro:
      battle = node->AddComponent<IntroBattleController>();
      break;
    case eBattleMode::Mission:
      battle = node->AddComponent<MissionBattleController>();
      break;
    case eBattleMode::Promotion:
      battle = node->AddComponent<PromotionBattleController>();
      break;
    case eBattleMode::Dungeon:
      battle = node->AddComponent<DungeonBattleController>();
      break;
    case eBattleMode::Bandit:
      battle = node->AddComponent<BanditBattleController>();
      break;
    // Both modes run on the same controller; battleMode is what still tells them apart.
    case eBattleMode::Stage:
    case eBattleMode::Boss:
      battle = node->AddComponent<StageBattleController>();
      break;
    default:
      break;
  }
  // Done ahead of the null check, so the screens leave intro mode even for a mode that has no
  // controller.
  if (InGameUI* hud = InGameUI::Instance()) hud->SetIntroMode(battleMode == eBattleMode::Intro);
  if (LobbyUI* lobby = LobbyUI::Instance()) lobby->SetIntroMode(battleMode == eBattleMode::Intro);
  if (battle == nullptr) return;
  // The reference and the slots have to be in place before ReadyStage, because code it runs may
  // ask Battle() for the current controller or fill the slots.
  battleController = engine::Ref<BattleController>(battle);
  battle->trSpawnAlly = trSpawnAlly;
  battle->trSpawnEnemy = trSpawnEnemy;
  battle->trBossSpot = trBossSpot;
  battle->listAllySpot = listAllySpot;
  battle->listEnemySpot = listEnemySpot;
  battle->ReadyStage(true);
}

void InGameManager::ShowIntroMovie(bool isShowSkip) {
  if (InGameManager* m = Instance()) m->ShowIntroMovieHere(isShowSkip);
}

// The old battle goes first, then the game node is hidden behind the movie. MoveIntroGame,
// MoveStageGame and the skip answer each switch that node back on before they enter a battle.
void InGameManager::ShowIntroMovieHere(bool isShowSkip) {
  if (SoundManager* sound = SoundManager::Instance()) sound->Stop();
  RemoveBattleHere();
  battleMode = eBattleMode::Intro;
  if (InGameUI* hud = InGameUI::Instance()) hud->SetIntroMode(true);
  if (LobbyUI* lobby = LobbyUI::Instance()) lobby->SetIntroMode(true);
  if (engine::Node* game = goGame.Get()) game->SetActive(false);
  if (IntroMovie* movie = introMovie.Get()) {
    movie->Show();
    if (isShowSkip) movie->ShowSkip();
  } else {
    // No movie in this scene: straight on to the intro battle.
    MoveIntroGame();
  }
  PopupManager::Hide(ePopupType::StartLoading);
}

void InGameManager::HideIntroMovie() {
  if (IntroMovie* movie = introMovie.Get()) movie->Hide();
}

void InGameManager::MoveIntroGame() {
  InGameManager* m = Instance();
  if (m == nullptr) return;
  if (engine::Node* game = m->goGame.Get()) game->SetActive(true);
  m->StartCoroutine(m->ProcessMoveGame(eBattleMode::Intro));
}

// Enters the stage in a single step, without the loading wait and the popups of ProcessMoveGame.
void InGameManager::MoveStageGame() {
  InGameManager* m = Instance();
  if (m == nullptr) return;
  if (engine::Node* game = m->goGame.Get()) game->SetActive(true);
  // Restarts the cooldown only when the gauge was in another state; a cooldown already running
  // keeps its time.
  ChangeAwakenState(eAwakenState::COOLTIME);
  m->EnterBattleHere(eBattleMode::Stage);
  if (InGameUI* hud = InGameUI::Instance()) hud->Init();
  if (LobbyUI* lobby = LobbyUI::Instance()) lobby->Init();
}

void InGameManager::SkipIntro() {
  LanguageManager* lang = LanguageManager::Instance();
  auto text = [lang](int32_t id) { return lang ? lang->GetText(id) : std::string(); };
  PopupOpener::ShowQuestion(text(200057), text(100002),
                            [] {
                              // The answer comes some time after the question, so the manager is
                              // looked up again instead of being captured.
                              InGameManager* m = Instance();
                              if (m == nullptr) return;
                              // Cleared and saved before the battle is entered, so the next start
                              // goes straight to the stage.
                              if (UserData* user = DataManager::User()) user->isIntroView = false;
                              if (DataManager* dm = DataManager::Instance()) dm->SaveData(eDataType::User);
                              if (engine::Node* game = m->goGame.Get()) game->SetActive(true);
                              m->HideIntroMovie();
                              m->StartCoroutine(m->ProcessMoveGame(eBattleMode::Stage));
                            },
                            nullptr);
}

void InGameManager::AddOfflineReward() {
  DataManager* dm = DataManager::Instance();
  if (dm != nullptr && dm->CanOfflineReward()) ShowOrQueue(ePopupType::OfflineReward);
}

void InGameManager::AddLimitProduct() {
  if (BattleMode() == eBattleMode::Intro) return;
  const TimeData* time = DataManager::Time();
  if (time == nullptr) return;
  const double now = NetworkManager::NowSeconds();
  // A pack counts while it is unclaimed and its end lies strictly ahead: at second 1000 a pack
  // ending at 1000 is already over.
  bool due = std::any_of(time->listEquipEventPack.begin(), time->listEquipEventPack.end(),
                         [now](const TimePackage& pack) { return !pack.rewarded && pack.endTime > now; });
  if (due) ShowOrQueue(ePopupType::LimitPack);
}

// Enters a battle behind the loading popup. The battle is created first, so the HUD and the lobby
// initialise with it in place, and the popup goes only once both are ready.
engine::Task InGameManager::ProcessMoveGame(eBattleMode mode) {
  HideIntroMovie();
  EnterBattleHere(mode);
  LobbyUI* lobby = LobbyUI::Instance();
  if (lobby != nullptr) lobby->ShowHideTabContent(true);
  // The tab content was shown just above and is hidden again after Init. A missing lobby ends the
  // wait, so a scene without one does not hang here.
  co_await engine::WaitUntil{[] {
    LobbyUI* l = LobbyUI::Instance();
    return l == nullptr || l->CheckContentLoaded();
  }};
  co_await engine::WaitForEndOfFrame{};
  if (mode == eBattleMode::Stage) ChangeAwakenState(eAwakenState::COOLTIME);
  if (InGameUI* hud = InGameUI::Instance()) hud->Init();
  // Looked up again because the lobby may have gone or been replaced while the coroutine was
  // waiting.
  if ((lobby = LobbyUI::Instance()) != nullptr) {
    lobby->Init();
    lobby->ShowHideTabContent(false);
  }
  PopupManager::Hide(ePopupType::StartLoading);
  PopupManager::Show(ePopupType::End, false);
  // The offline reward comes first, so the limited pack queues behind it when both are due.
  AddOfflineReward();
  AddLimitProduct();
}

// ---- scene start and the per-frame step ------------------------------------------------------

void InGameManager::Start() {
  BattleTrace::StartFrames();
  // The battle is looked up on each call, so the camera follows the new controller after a switch
  // with no rewiring, and stays put while there is none.
  CameraManager::followTarget = [] {
    BattleController* battle = Battle();
    return battle ? battle->trSpawnAlly.Get() : nullptr;
  };
  StartCoroutine(StartGame());
}

// The pools and the player's data may become ready in either order; both waits have to pass before
// anything touches a battle or the settings.
engine::Task InGameManager::StartGame() {
  co_await engine::WaitUntil{[] {
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    return pool != nullptr && pool->IsPoolReady();
  }};
  co_await engine::WaitUntil{[] { return DataManager::IsDataLoaded(); }};
  // Opens the gate for Update. Set any earlier, the calendar and the gauge would run during
  // loading.
  isStarted = true;
  platform::AppControl::SetSleepTimeout(platform::AppControl::kSleepNever);
  if (DataManager* dm = DataManager::Instance()) GetEngine()->SetTargetFrameRate(dm->GetFrame());
  if (ChatManager* chat = ChatManager::Instance()) chat->ConnectServer();
  const UserData* user = DataManager::User();
  // The flag stays set until the intro is dealt with, so an intro broken off halfway is offered
  // again.
  if (user != nullptr && user->isIntroView) {
    ShowIntroMovieHere(false);
  } else {
    StartCoroutine(ProcessMoveGame(eBattleMode::Stage));
  }
}

void InGameManager::Update() {
  if (!isStarted) return;
  if (DataManager::IsDataLoaded()) {
    CheckDay();
    if (DataManager* dm = DataManager::Instance()) dm->CheckTimeEvent();
  }
  UpdateAwakenState(GetEngine()->GetClock().DeltaTime());
}

// The battle is taken down while this manager still stands, and the base class lets go last.
// followTarget is static and would outlive the scene if it were not cleared.
void InGameManager::OnDestroy() {
  RemoveBattleHere();
  UnitHero::ResetLeader();
  CameraManager::followTarget = nullptr;
  SceneSingleton<InGameManager>::OnDestroy();
}

void InGameManager::RemapRefs(const engine::CloneMap& map) {
  map.Remap(trSpawnAlly);
  map.Remap(trSpawnEnemy);
  map.Remap(trBossSpot);
  for (auto& spot : listAllySpot) map.Remap(spot);
  for (auto& spot : listEnemySpot) map.Remap(spot);
  map.Remap(goGame);
  map.Remap(introMovie);
}

// ---- calendar ----------------------------------------------------------------------------------

void InGameManager::CheckDay() {
  TimeData* time = DataManager::Time();
  UserData* user = DataManager::User();
  DataManager* dm = DataManager::Instance();
  if (time == nullptr || user == nullptr || dm == nullptr) return;
  const double today = static_cast<double>(NetworkManager::NowDays());
  // Only a later day rolls over: a clock moved back never frees the daily counters twice.
  if (!(today > time->timeLastDay)) return;
  const base::DateTime now = NetworkManager::UtcNow();
  // Stamped before the resets, so the next frame finds the same day and stops. With a last day of
  // 20000 and today 20003 the roll-over runs once, not three times.
  time->timeLastDay = today;
  time->lastLoginDate = now.ToString();
  user->isRewardShopJewel = false;
  user->isRewardShopMana = false;
  // Counts days on which the player was present, so a gap of several days still adds one.
  user->accLoginDay += 1;
  time->coinRCount = 0;
  time->bAttRewarded = false;
  time->bAtt30Rewarded = false;
  dm->InitChestAdsCount();
  dm->InitBoostAdsCount();
  dm->InitFreeShopAdsCount();
  dm->InitDungeonData();
  dm->InitTimeEventData();
  dm->InitBanditData();
  dm->InitMileageShopData();
  dm->CheckChangePassEvent();
  QuestManager* quests = QuestManager::Instance();
  if (quests != nullptr) quests->ResetQuests(eQuestTerm::DAILY);
  int32_t week = now.WeekOfYear(base::CalendarWeekRule::FirstFullWeek, base::DayOfWeek::Monday);
  // Compared for difference and not for order, because the week number starts low again with each
  // new year.
  if (week != time->latWeekIndex) {
    time->latWeekIndex = week;
    if (quests != nullptr) quests->ResetQuests(eQuestTerm::WEEKLY);
  }
  base::Log::Info("InGameManager: day roll-over to day " + std::to_string(static_cast<int64_t>(today)));
  // One save after all the resets, with the record types joined as bit flags, so the new day stamp
  // and the cleared counters are stored together.
  dm->SaveData(static_cast<int32_t>(eDataType::User) | static_cast<int32_t>(eDataType::Time) |
               static_cast<int32_t>(eDataType::MileageShop));
  // Placed behind the day check, so a report goes out at most once per roll-over.
  if (time->att30Day == 1) {
    AttributionManager::ReportD1Retention();
  } else if (time->att30Day == 7) {
    AttributionManager::ReportD7Retention();
  }
}

// Writes the moment the player left, from which the offline reward is judged. to_chars ignores the
// locale and gives the shortest text that reads back to the same double. It adds no terminator,
// hence the string built from the two ends. On an error the earlier stamp stays.
void InGameManager::StoreOfflineStart() {
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), NetworkManager::NowSeconds());
  if (error != std::errc()) return;
  Preference::SavePreference(Pref::OFFLINE_REWARD_TIME, std::string(buffer, end));
}

void InGameManager::OnApplicationPause(bool isPause) {
  if (isPause) {
    StoreOfflineStart();
    return;
  }
  // The offline reward is judged on the refreshed server clock: after the clock's reply, or
  // once its retries are spent.
  resumePending = true;
  // The reply may arrive after the scene is gone, so the callback holds a Ref and not the bare
  // pointer.
  engine::Ref<InGameManager> self(this);
  if (NetworkManager* network = NetworkManager::Instance()) {
    network->UpdateServerTime(true, [self] {
      if (InGameManager* m = self.Get()) m->EvaluateResume();
    });
    // Counted in real time, so a paused or slowed battle does not stretch the wait.
    Invoke(kResumeClockWait, [this] { EvaluateResume(); }, engine::TimeMode::Real);
  } else {
    EvaluateResume();
  }
}

void InGameManager::EvaluateResume() {
  if (!resumePending) return;
  resumePending = false;
  DataManager* dm = DataManager::Instance();
  // Shown directly, not queued behind open popups as AddOfflineReward does it.
  if (dm != nullptr && dm->CanOfflineReward()) PopupManager::Show(ePopupType::OfflineReward);
}

// Quitting need not come with a pause event, so the moment is stored here as well.
void InGameManager::OnApplicationQuit() { StoreOfflineStart(); }

// ---- the awaken gauge ------------------------------------------------------------------------

eAwakenState InGameManager::AwakenState() {
  const InGameManager* m = Instance();
  return m ? m->awakenState : eAwakenState::NONE;
}

// The honour stat is a fraction taken off: 60 s configured and a stat of 0.1 give 54 s. Without a
// data manager the base is 0.
float InGameManager::GetAwakenMaxCoolTime() const {
  const DataManager* dm = DataManager::Instance();
  float c = dm ? static_cast<float>(dm->GetIntConfig(ConfigType::awaken_cooltime_value)) : 0.0f;
  return c - DataManager::GetHonorStat(eHonorType::AWAKEN_COOL_TIME) * c;
}

// Here the stat lengthens the phase: 30 s and a stat of 0.2 give 36 s.
float InGameManager::GetAwakenMaxActiveTime() const {
  const DataManager* dm = DataManager::Instance();
  float a = dm ? static_cast<float>(dm->GetIntConfig(ConfigType::awaken_activetime_value)) : 0.0f;
  return a + DataManager::GetHonorStat(eHonorType::AWAKEN_DURATION) * a;
}

// The share of the cooldown still to run, from 1 at its start down to 0: 15 s into 60 s gives
// 0.75. A limit of zero or less gives 1 and avoids the division.
float InGameManager::AwakenCoolTimeRate() {
  const InGameManager* m = Instance();
  if (m == nullptr) return 0.0f;
  float max = m->GetAwakenMaxCoolTime();
  if (max <= 0.0f) return 1.0f;
  return 1.0f - std::min(1.0f, m->currentAwakenCoolTime / max);
}

// The same countdown for the active phase: 1 when it begins, 0 when it is used up.
float InGameManager::AwakenActiveTimeRate() {
  const InGameManager* m = Instance();
  if (m == nullptr) return 0.0f;
  float max = m->GetAwakenMaxActiveTime();
  if (max <= 0.0f) return 1.0f;
  return 1.0f - std::min(1.0f, m->currentAwakenActiveTime / max);
}

// The one place where the gauge changes state. Asking for the state it already has does nothing:
// no timer reset, no sound, no event. Entering ACTIVE or COOLTIME sets that phase's own timer back
// to zero.
void InGameManager::ChangeAwakenState(eAwakenState changeState) {
  InGameManager* m = Instance();
  if (m == nullptr || changeState == m->awakenState) return;
  m->awakenState = changeState;
  switch (changeState) {
    case eAwakenState::ACTIVE:
      m->currentAwakenActiveTime = 0.0f;
      break;
    case eAwakenState::READY:
      PlaySound(eSoundID::sfx_hero_awaken_ready);
      // With auto on, this re-enters ChangeAwakenState with ACTIVE before the outer call has
      // finished.
      if (DataManager::IsAwakenAuto()) StartAwaken();
      break;
    case eAwakenState::COOLTIME:
      m->currentAwakenCoolTime = 0.0f;
      break;
    default:
      break;
  }
  // Sends the state held at this moment, not the argument. After an automatic start listeners
  // therefore do not hear READY, because the nested change has already replaced it.
  m->ChangeAwakenStateEvent.Invoke(m->awakenState);
}

void InGameManager::ReadyAwaken() { ChangeAwakenState(eAwakenState::READY); }

// Starts from any state but ACTIVE, so a caller that wants a full gauge has to check for READY
// itself. The state changes first, so the battle already finds the gauge active when its own
// StartAwaken runs.
void InGameManager::StartAwaken() {
  if (AwakenState() == eAwakenState::ACTIVE || Instance() == nullptr) return;
  ChangeAwakenState(eAwakenState::ACTIVE);
  if (BattleController* battle = Battle()) battle->StartAwaken();
  PlaySound(eSoundID::sfx_hero_awaken_active);
}

// Advances the timer of the phase in progress and switches when it reaches its limit. The limits
// are computed every frame, so a changed honour stat takes effect in the middle of a phase. The
// intro freezes the gauge.
void InGameManager::UpdateAwakenState(float dt) {
  if (battleMode == eBattleMode::Intro) return;
  float limit = 0.0f;
  float* timer = nullptr;
  eAwakenState next = eAwakenState::NONE;
  switch (awakenState) {
    case eAwakenState::ACTIVE:
      limit = GetAwakenMaxActiveTime();
      timer = &currentAwakenActiveTime;
      next = eAwakenState::COOLTIME;
      break;
    case eAwakenState::READY:
      // Catches the player turning auto on while the gauge is already full, when no state change
      // would start it.
      if (DataManager::IsAwakenAuto()) StartAwaken();
      return;
    case eAwakenState::COOLTIME:
      limit = GetAwakenMaxCoolTime();
      timer = &currentAwakenCoolTime;
      next = eAwakenState::READY;
      break;
    default:
      return;
  }
  // The timer moves only while below its limit, so each phase ends on one crossing. At 59.99 s of
  // 60 a step of 0.02 s gives 60.01, and the cooldown turns to READY.
  if (limit > *timer) {
    *timer += dt;
    if (limit <= *timer) ChangeAwakenState(next);
  }
}
