#pragma once
// The host of the game scene's battles: waits for the pool and the player's data, enters the
// stage battle (or the intro), owns the one battle controller of the running mode, switches
// modes, greets the player with the entry popups, runs the day roll-over and the awaken gauge,
// and stores the start of offline time when the application pauses or quits.
//
// Everything else reaches the battle through the static members; without an instance (outside
// the game scene) they answer the neutral value (no battle, mode None, gauge NONE, false).
#include <cstdint>
#include <vector>

#include "base/Event.h"
#include "battle/BanditBattleData.h"
#include "battle/DungeonBattleData.h"
#include "battle/eAwakenState.h"
#include "battle/eBattleMode.h"
#include "data/SceneSingleton.h"
#include "engine/Coroutine.h"
#include "engine/Node.h"
#include "engine/Ref.h"

class BattleController;
class IntroMovie;

class InGameManager : public SceneSingleton<InGameManager> {
  ENGINE_COMPONENT(InGameManager)

 public:
  // Raised with the new state after every awaken state change.
  base::Event<eAwakenState> ChangeAwakenStateEvent;

  // Scene objects handed to every controller (set up with the scene).
  engine::Ref<engine::Node> trSpawnAlly;
  engine::Ref<engine::Node> trSpawnEnemy;
  engine::Ref<engine::Node> trBossSpot;
  std::vector<engine::Ref<engine::Node>> listAllySpot;
  std::vector<engine::Ref<engine::Node>> listEnemySpot;
  // What shows the battle (hidden while the intro movie plays) and the intro movie.
  engine::Ref<engine::Node> goGame;
  engine::Ref<IntroMovie> introMovie;

  float currentAwakenCoolTime = -1.0f;
  float currentAwakenActiveTime = -1.0f;

  // The side-mode choices, set by the entry popups before they enter the mode.
  static inline DungeonBattleData dungeonBattleData;
  static inline BanditBattleData banditBattleData;

  // --- the battle as the rest of the game sees it ---
  static eBattleMode BattleMode();
  static BattleController* Battle();
  // Whether the intro battle runs and whether the party's awakening is active; false without a
  // manager.
  static bool IsIntroBattle();
  static bool IsAwakenActive();
  static DungeonBattleData& DungeonData() { return dungeonBattleData; }
  static BanditBattleData& BanditData() { return banditBattleData; }
  static void SetDungeonBattleData(const DungeonBattleData& data) { dungeonBattleData = data; }
  static void SetBanditBattleData(const BanditBattleData& data) { banditBattleData = data; }
  // Whole seconds left of the bandit battle's countdown; 0 outside it.
  static float BanditClearTime();

  // Ends the running battle and starts one of `mode`, readying its first stage.
  static void EnterBattle(eBattleMode mode);
  // Clears the running controller's units back to the pool and removes it.
  static void RemoveBattle();
  static void ShowIntroMovie(bool isShowSkip);
  static void MoveIntroGame();
  static void MoveStageGame();
  // Asks whether to skip the intro; on confirmation moves into the stage battle.
  static void SkipIntro();
  static void AddOfflineReward();
  static void AddLimitProduct();

  // --- the awaken gauge ---
  static eAwakenState AwakenState();
  static float AwakenCoolTimeRate();
  static float AwakenActiveTimeRate();
  static void ReadyAwaken();
  static void StartAwaken();
  static void ChangeAwakenState(eAwakenState changeState);
  float GetAwakenMaxCoolTime() const;
  float GetAwakenMaxActiveTime() const;
  void UpdateAwakenState(float dt);

  // --- calendar and offline time ---
  // Seconds of real time the resume waits for the server clock before judging the offline reward
  // on the clock it has.
  static constexpr float kResumeClockWait = 8.0f;
  // The day roll-over when the server day is later than the last one seen.
  void CheckDay();
  void OnApplicationPause(bool isPause) override;
  void OnApplicationQuit() override;
  void StoreOfflineStart();

  engine::Task ProcessMoveGame(eBattleMode mode);

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& map) override;

 protected:
  // The answers of IsIntroBattle and IsAwakenActive (a test's manager may answer its own).
  virtual bool IntroBattleRunning() const { return battleMode == eBattleMode::Intro; }
  virtual bool AwakenRunning() const { return awakenState == eAwakenState::ACTIVE; }

 private:
  engine::Task StartGame();
  void EnterBattleHere(eBattleMode mode);
  void RemoveBattleHere();
  void ShowIntroMovieHere(bool isShowSkip);
  void HideIntroMovie();
  void EvaluateResume();

  bool resumePending = false;
  // Set once the scene's start found the pool and the player's data: the per-frame step (the
  // calendar and the gauge) runs from then on.
  bool isStarted = false;

  engine::Ref<BattleController> battleController;
  eAwakenState awakenState = eAwakenState::NONE;
  eBattleMode battleMode = eBattleMode::None;
};
