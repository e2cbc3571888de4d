#pragma once
// One battle of the game scene: readies the stage, walks the party to the next wave, starts the
// fight at contact, keeps the time limit, leads into the boss wave and out of a finished stage,
// and holds the party's shared health and mana and the kill rewards. The base of the mode
// controllers; the in-game manager adds exactly one of them per battle.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Decimal.h"
#include "battle/DamageData.h"
#include "battle/eBattleState.h"
#include "battle/eCriticalType.h"
#include "data/eRewardType.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/DelayedCalls.h"
#include "engine/Node.h"
#include "engine/Ref.h"

class HeroData;
class UnitBase;
class UnitHero;

struct EnemyData;
class UnitBoss;
class UnitEnemy;

class BattleController : public engine::Component {
  ENGINE_COMPONENT(BattleController)

 public:
  static constexpr float MOVE_DEFAULT_SPD = 2.0f;
  // Largest frame time the party's walk uses.
  static constexpr float kMaxWalkStep = 0.05f;

  engine::Ref<engine::Node> trSpawnAlly;
  engine::Ref<engine::Node> trSpawnEnemy;
  engine::Ref<engine::Node> trBossSpot;
  std::vector<engine::Ref<engine::Node>> listAllySpot;
  std::vector<engine::Ref<engine::Node>> listEnemySpot;
  base::Decimal hp;
  base::Decimal maxHp;
  float mana = 0.0f;
  base::Decimal enemyAllHp;
  int32_t maxWave = 0;
  int32_t enemySpawnCount = 0;
  int32_t wave = 1;
  bool isAllyMove = false;
  bool isBoss = false;
  float clearActiveTime = -1.0f;
  float clearCompleteTime = -1.0f;
  int32_t medalCount = 0;
  eBattleState battleState = eBattleState::None;
  std::vector<engine::Ref<UnitBase>> listBattleUnit;

  // --- flow ---
  virtual void ReadyStage(bool isHeroRefresh);
  virtual void EnterStageBoss();
  virtual void ReadyWave();
  virtual void SpawnEnemyUnit() {}
  virtual void SpawnBossUnit() {}
  virtual void SpawnHeroUnit();
  virtual void DieAllEnemy(UnitBase* unit) { (void)unit; }
  virtual void LoadBackground();
  virtual void GameOver();
  eBattleState State() const { return battleState; }
  bool IsBoss() const { return isBoss; }
  int32_t MedalCount() const { return medalCount; }
  // Elapsed fraction of the time limit; 0 without one.
  float ClearTimeRate() const;
  void InitPos();
  engine::Task ProcessReadyWave();
  engine::Task ProcessReadyBossWave();
  engine::Task ProcessNextStage();
  void StartNextStage();
  void RestartStage(bool isHeroRefresh);
  void StopHero();
  void MoveHero();
  void ClearUnit();
  void Clear();
  float GetMoveSpeed() const;
  void StartAwaken();
  // The enemies' health as the HUD's gauge shows it, 0 to 1.
  virtual float GetEnemyHpRate() { return 0.0f; }

  // --- party pools ---
  base::Decimal GetHerosMaxHp();
  int32_t GetMaxMana() const;
  void InitHeroesInfo();
  float HeroesHpRate();
  float HeroesManaRate() const;
  std::string HeroesHpState();
  std::string HeroesManaState() const;
  float GetAddHpRate() const;
  float GetAddManaRate() const;
  void UpdateHp(float dt);
  void UpdateMana(float dt);
  void Heal(const base::Decimal& amount);
  void AddMana(int32_t amount);
  bool UseMana(int32_t amount);
  base::Decimal GetAllyHp() const;
  virtual void DamageHero(DamageData data);
  virtual void DamageIntroHero(DamageData data, int32_t idFinal) {
    (void)data;
    (void)idFinal;
  }
  bool CanMiss() const;
  base::Decimal GetCheckDamage(const base::Decimal& damage) const;
  virtual void GiveUp();

  // --- kills and rewards ---
  virtual void DeadUnit(UnitBase* unit);
  void ReceiveReward(eRewardType type);
  virtual eRewardType GetEnemyRewardType();
  virtual int32_t GetEquipReward() { return 0; }
  virtual bool GetEquipDropRate() { return false; }
  virtual int64_t GetEnemyCoin() { return 0; }
  virtual base::Decimal GetEnemyExp() { return base::Decimal::Zero(); }
  virtual int64_t GetEnemyStone() { return 0; }
  virtual int64_t GetEnemyOre() { return 0; }
  virtual int64_t GetEnemyMedal() { return 0; }
  virtual int64_t GetBossCoin() { return 0; }
  virtual base::Decimal GetBossExp() { return base::Decimal::Zero(); }
  virtual int64_t GetBossStone() { return 0; }
  virtual int64_t GetBossJewel() { return 0; }
  virtual int64_t GetBossOre() { return 0; }
  virtual int64_t GetStageChestCoin();
  virtual base::Decimal GetStageChestExp();
  virtual int64_t GetStageChestOre();

  // --- roster, targets, hero skills ---
  virtual UnitHero* CreateHero(int32_t heroID, engine::Node* parent, bool isLeader);
  void ChangeHero();
  UnitHero* FindHero(int32_t id) const;
  UnitBase* FindUnitForAttack(const UnitBase* unit) const;
  std::vector<UnitBase*> FindUnitListForAttack(const UnitBase* unit, int32_t count) const;
  virtual bool StartHeroSkill(const HeroData& data);
  engine::Task ProcessHeroSkill(int32_t heroID);
  bool CanReadySkillHero() const;
  base::Decimal GetHeroSkillAtk() const;
  void UpdataGradeHero(int32_t _id);
  void UpgradeHeroData(int32_t heroID);
  void UpdateTraining();

  // Units of one team (live ones of the battle list).
  bool HasTeamUnit(bool enemyTeam) const;

  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;

 protected:
  // The per-frame step (a mode runs the base step first).
  virtual void StepBattle(float dt);
  void RemoveFromBattleList(UnitBase* unit);
  // Stops the flow sequences of this controller (the skill slow motion ends with them).
  void StopFlow();
  // The defeat itself: the battle speed back, every hero falls, the defeat sound.
  void FellParty();
  // Places `unit` under the first enemy slot, named for scripts and tests.
  void PlaceEnemy(UnitEnemy* unit, const std::string& name, engine::Vector3 localPosition);
  // Takes boss `bossId` from the pool with `data`, names it on the HUD's wave line, places it and
  // sets it on the party's leader; without a pooled unit it logs (`who` names the mode) and gives
  // nothing.
  UnitBoss* SpawnBoss(int32_t bossId, const EnemyData& data, const char* who);
  // One of the four monsters of MonsterPool row `monsterPoolId`, drawn with equal chance; 0
  // without the row.
  static int32_t PickMonsterID(int32_t monsterPoolId);
  // Takes monster `monsterId` from the pool with `data` and places it as enemy `index` of the
  // wave, in a row one unit apart, jittered up and in depth; without a pooled unit it logs (`who`
  // names the mode) and gives nothing.
  UnitEnemy* SpawnMonster(int32_t monsterId, const EnemyData& data, int32_t index, const char* who);
  // True in the side modes (mission, promotion, dungeon, bandit raid).
  static bool IsSideMode();
  // A side mode that cannot be fought (an empty wave): logged, nothing paid, back to the stage
  // battle.
  void FailEntry(const std::string& why);
  // The current health of every live enemy-team unit.
  base::Decimal LiveEnemyHp() const;

  // The pending return to the stage battle; owned by this controller, so removing the
  // controller cancels it.
  engine::DelayedCall runGameOver;
  // The give-up's cover fade and help popup, owned the same way.
  engine::DelayedCall runGiveUpFade;
  engine::DelayedCall runGiveUpHelp;
  // Shows the give-up's help popup now when it is still pending (before the return replaces
  // this controller).
  void ShowPendingHelp();
};
