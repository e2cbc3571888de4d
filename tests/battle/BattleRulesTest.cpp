// The boss fight, the party pools, the roster and the rules that mend the faults of the literal
// battle rules, each as a case that fails on the literal behaviour.
#include <algorithm>

#include "base/Format.h"
#include "battle/UnitBoss.h"
#include "battle/UnitEnemy.h"
#include "data/Preference.h"
#include "data/records/GuideMissionData.h"
#include "data/records/HeroData.h"
#include "data/records/TrainingData.h"
#include "data/Util.h"
#include "data/records/TimeData.h"
#include "data/spec/StageMetaData.h"
#include "platform/AttributionServiceStandIn.h"
#include "platform/DeploymentSettings.h"
#include "popups/PopupManager.h"
#include "server/AttributionManager.h"
#include "server/NetworkManager.h"
#include "tests/battle/StageBattleTestSupport.h"

namespace battletest {
namespace {

using base::Decimal;

class BattleRulesTest : public StageBattleFixture {
 protected:
  void SetUp() override {
    StageBattleFixture::SetUp();
    if (IsSkipped()) return;
    PopupManager::Create(host.GetEngine());
    popupListener = PopupManager::ShowPopupHelpEvent.Add([this](ePopupType type) { popups.push_back(type); });
  }
  void TearDown() override {
    PopupManager::ShowPopupHelpEvent.Remove(popupListener);
    StageBattleFixture::TearDown();
  }

  bool Shown(ePopupType type) const { return std::find(popups.begin(), popups.end(), type) != popups.end(); }
  engine::Node* Find(const std::string& path) { return host.GetEngine().ActiveScene().FindByPath(path); }
  bool Fighting() { return InGameManager::Battle()->State() == eBattleState::Battle; }
  int AllSaves() const {
    return static_cast<int>(std::count_if(saves.begin(), saves.end(), [](const RecordedSave& s) { return s.categories.size() > 5; }));
  }

  std::vector<ePopupType> popups;
  base::ListenerId popupListener = 0;
};

TEST_F(BattleRulesTest, BossEntryTimeLimitAndGiveUpWithTheRankingReport) {
  StartBattle();
  StageBattleController* stage = Stage();
  stage->EnterStageBoss();
  EXPECT_TRUE(stage->IsBoss());
  EXPECT_EQ(stage->clearActiveTime, 0.0f);
  EXPECT_EQ(stage->clearCompleteTime, stage->stageData->boss_time);
  ASSERT_NE(Find("Game/Battle/Enemies/Boss"), nullptr);
  EXPECT_EQ(stage->GetEnemyHpRate(), 1.0f);
  // A short limit for the test: it runs out while the boss still has most of its health.
  stage->clearCompleteTime = 6.0f;
  ASSERT_TRUE(StepUntil([&] { return CountTrace("timeout") > 0; }, 10));
  EXPECT_EQ(InGameManager::Battle()->State(), eBattleState::End);
  EXPECT_GT(DataManager::User()->bestScore, 1.0f) << "the ranking report of the lost boss fight";
  EXPECT_FALSE(Shown(ePopupType::Help));
  StepSeconds(2.1);
  EXPECT_TRUE(Shown(ePopupType::Help));
  // Back to the stage loop on the same stage.
  ASSERT_NE(InGameManager::Battle(), nullptr);
  EXPECT_FALSE(InGameManager::Battle()->IsBoss());
  EXPECT_EQ(DataManager::User()->stage, 1);
}

TEST_F(BattleRulesTest, ABossFellDuringItsBannerEndsTheBossSequence) {
  // Literal rule: the boss wave sets the fight going after the banner whatever happened during
  // it, so the walk-out after a boss that fell to a skill turns back into a fight.
  StartBattle();
  if (DataManager::IsContinueBoss()) manager->SetContinueBossToggle();
  const int32_t stageBefore = DataManager::User()->stage;
  Stage()->EnterStageBoss();
  StepSeconds(0.3);
  auto* boss = Find("Game/Battle/Enemies/Boss")->GetComponent<UnitBoss>();
  ASSERT_NE(boss, nullptr);
  ASSERT_EQ(InGameManager::Battle()->State(), eBattleState::Move);
  DamageData blow;
  blow.damage = boss->hp;
  boss->Damage(blow);
  ASSERT_TRUE(StepUntil([&] { return DataManager::User()->stage == stageBefore + 1; }, 3));
  bool fought = false;
  for (int i = 0; i < static_cast<int>(3.0 / kStep); ++i) {
    Step();
    if (InGameManager::Battle()->State() == eBattleState::Battle && !InGameManager::Battle()->HasTeamUnit(true)) fought = true;
  }
  EXPECT_FALSE(fought) << "the walk-out turned into a fight with no enemy";
  EXPECT_EQ(DataManager::User()->stage, stageBefore + 1);
}

TEST_F(BattleRulesTest, AUnitUnderARainOfBlowsBlinksInsteadOfStayingWhite) {
  StartBattle();
  Stage()->EnterStageBoss();
  StepSeconds(0.3);
  auto* boss = Find("Game/Battle/Enemies/Boss")->GetComponent<UnitBoss>();
  ASSERT_NE(boss, nullptr);
  ASSERT_NE(boss->material.Get(), nullptr);
  // A hit every frame for three seconds, as the whole party deals them, at full speed and in a
  // slowed battle (as the prologue's boss meets the party).
  for (float scale : {1.0f, 0.1f}) {
    SCOPED_TRACE(scale);
    host.GetEngine().GetClock().SetTimeScale(scale);
    int lit = 0;
    int frames = 0;
    for (; frames < static_cast<int>(3.0 / kStep); ++frames) {
      DamageData blow;
      blow.damage = Decimal(int32_t{1});
      boss->ShowDamageEffect(blow);
      Step();
      if (boss->material->GetMaterialFloat(engine::SpriteRenderer::kAddColorFade) > 0.0f) ++lit;
    }
    EXPECT_GT(lit, 0) << "a hit flashes the unit";
    EXPECT_LT(lit, frames / 2) << "lit in " << lit << " of " << frames << " frames";
  }
  host.GetEngine().GetClock().SetTimeScale(1.0f);
}

TEST_F(BattleRulesTest, AWonBossFightAdvancesTheStageAndSaves) {
  for (bool continueBoss : {false, true}) {
    SCOPED_TRACE(continueBoss ? "continue boss" : "stage loop");
    if (InGameManager::Battle() == nullptr) StartBattle();
    if (DataManager::IsContinueBoss() != continueBoss) manager->SetContinueBossToggle();
    int32_t stageBefore = DataManager::User()->stage;
    StageBattleController* stage = Stage();
    stage->EnterStageBoss();
    ASSERT_TRUE(StepUntil([&] { return Fighting(); }, 20));
    saves.clear();
    // One more blow fells it.
    auto* boss = Find("Game/Battle/Enemies/Boss")->GetComponent<UnitBoss>();
    boss->hp = Decimal(int32_t{1});
    ASSERT_TRUE(StepUntil([&] { return DataManager::User()->stage == stageBefore + 1; }, 10));
    EXPECT_EQ(AllSaves(), 1);
    if (continueBoss) {
      EXPECT_TRUE(Stage()->IsBoss()) << "the next boss at once";
      EXPECT_EQ(Stage()->stageData->stage_id, stageBefore + 1);
    }
    StepSeconds(3);
    EXPECT_EQ(Stage()->IsBoss(), continueBoss) << "the next boss only with the toggle";
  }
}

TEST_F(BattleRulesTest, AGiveUpOutsideAFightChangesNothing) {
  // Literal rule: every hero dies and pays the win once per hero through the last enemy's
  // death handling; mended: nothing happens while no enemy is on the field.
  StartBattle();
  ASSERT_TRUE(StepUntil([&] { return CountTrace("chest") > 0; }, 300));
  BattleController* battle = InGameManager::Battle();
  ASSERT_FALSE(battle->HasTeamUnit(true));
  int64_t coins = DataManager::Coin();
  size_t lines = trace.size();
  battle->GiveUp();
  StepSeconds(3);
  EXPECT_EQ(DataManager::Coin(), coins);
  EXPECT_NE(InGameManager::Battle()->FindHero(10001), nullptr);
  EXPECT_EQ(std::count_if(trace.begin() + static_cast<long>(lines), trace.end(),
                          [](const std::string& l) { return l.find(" giveup ") != std::string::npos; }),
            0);
}

TEST_F(BattleRulesTest, TheReturnAfterAWipeGoesWithItsController) {
  // Literal rule: the return fires 2 s after the wipe and replaces whatever battle runs then.
  StartBattle();
  ASSERT_TRUE(StepUntil([&] { return Fighting(); }, 30));
  InGameManager::Battle()->GiveUp();
  EXPECT_EQ(InGameManager::Battle()->State(), eBattleState::End);
  StepSeconds(1);
  InGameManager::EnterBattle(eBattleMode::Stage);  // a mode entered within the 2 s
  engine::Ref<BattleController> entered(InGameManager::Battle());
  StepSeconds(3);
  EXPECT_EQ(InGameManager::Battle(), entered.Get()) << "the old controller's return replaced the new battle";
}

TEST_F(BattleRulesTest, TheGiveUpsFadeAndHelpGoWithItsBattle) {
  // Literal rule: both are delayed calls on the engine that outlive the controller, so a mode
  // entered within 0.5 s of a give-up plays behind the dark cover, under a help popup.
  auto fades = [this] { return std::count(hud->calls.begin(), hud->calls.end(), std::string("dim 0")); };
  for (bool enterMode : {false, true}) {
    SCOPED_TRACE(enterMode ? "a mode entered at once" : "the give-up runs its course");
    if (InGameManager::Battle() == nullptr) StartBattle();
    ASSERT_TRUE(StepUntil([&] { return Fighting(); }, 30));
    popups.clear();
    hud->calls.clear();
    InGameManager::Battle()->GiveUp();
    StepSeconds(0.2);
    if (enterMode) InGameManager::EnterBattle(eBattleMode::Promotion);
    StepSeconds(3);
    EXPECT_EQ(fades(), enterMode ? 0 : 1);
    EXPECT_EQ(Shown(ePopupType::Help), !enterMode);
    EXPECT_EQ(InGameManager::BattleMode(), enterMode ? eBattleMode::Promotion : eBattleMode::Stage);
  }
}

TEST_F(BattleRulesTest, AStoppedSkillSequenceRestoresTimeAndBackdrop) {
  // Literal rule: the restore step is skipped when the sequence is stopped; mended with a guard.
  Preference::SavePreference(Pref::SETTING_SKILL_READY, true);
  DataManager::User()->deck = {10001, 10002};
  StartBattle();
  BattleController* battle = InGameManager::Battle();
  ASSERT_NE(battle->FindHero(10002), nullptr);
  ASSERT_TRUE(StepUntil([&] { return Fighting(); }, 30));
  battle->mana = static_cast<float>(battle->GetMaxMana());
  HeroData* hero = manager->GetHeroData(10002);
  ASSERT_TRUE(battle->StartHeroSkill(*hero));
  Step(2);
  EXPECT_LT(host.GetEngine().GetClock().TimeScale(), 0.5f) << "the skill's slow motion";
  battle->EnterStageBoss();  // stops the controller's sequences
  EXPECT_EQ(host.GetEngine().GetClock().TimeScale(), DataManager::User()->timescale);
  auto shown = std::find(hud->calls.begin(), hud->calls.end(), "skillbg 1");
  ASSERT_NE(shown, hud->calls.end());
  EXPECT_NE(std::find(shown, hud->calls.end(), "skillbg 0"), hud->calls.end()) << "the backdrop stayed";
}

TEST_F(BattleRulesTest, TheLeaderHandleFollowsTheRoster) {
  EXPECT_EQ(DataManager::User()->deck.front(), 10001) << "the title hero leads every deck";
  StartBattle();
  UnitHero* leader = UnitHero::Leader();
  ASSERT_NE(leader, nullptr);
  EXPECT_EQ(leader->data->id, 10001);
  InGameManager::RemoveBattle();
  EXPECT_EQ(UnitHero::Leader(), nullptr) << "a cleared party leaves no leader behind";
  InGameManager::EnterBattle(eBattleMode::Stage);
  ASSERT_NE(UnitHero::Leader(), nullptr);
  // The deck without its leader: the leader's unit leaves and so does the handle.
  DataManager::User()->deck = {10002};
  InGameManager::Battle()->ChangeHero();
  EXPECT_EQ(UnitHero::Leader(), nullptr);
  EXPECT_NE(InGameManager::Battle()->FindHero(10002), nullptr);
}

TEST_F(BattleRulesTest, EveryModeEntersItsOwnControllerAndBossTheStageOne) {
  StartBattle();
  InGameManager::EnterBattle(eBattleMode::Boss);
  ASSERT_NE(Stage(), nullptr);
  EXPECT_EQ(InGameManager::BattleMode(), eBattleMode::Boss);
  InGameManager::SetDungeonBattleData(DungeonBattleData(SpecDataManager::Instance()->Dungeon().front()));
  InGameManager::SetBanditBattleData(BanditBattleData(*SpecDataManager::Instance()->GetBanditMetaData(1)));
  struct Case {
    eBattleMode mode;
    const char* controller;
  };
  for (const Case& c : {Case{eBattleMode::Intro, "IntroBattleController"},
                        Case{eBattleMode::Mission, "MissionBattleController"},
                        Case{eBattleMode::Promotion, "PromotionBattleController"},
                        Case{eBattleMode::Dungeon, "DungeonBattleController"},
                        Case{eBattleMode::Bandit, "BanditBattleController"},
                        Case{eBattleMode::Stage, "StageBattleController"}}) {
    SCOPED_TRACE(c.controller);
    engine::Ref<BattleController> before(InGameManager::Battle());
    InGameManager::EnterBattle(c.mode);
    ASSERT_NE(InGameManager::Battle(), nullptr);
    EXPECT_STREQ(InGameManager::Battle()->TypeName(), c.controller);
    EXPECT_EQ(InGameManager::BattleMode(), c.mode);
    EXPECT_TRUE(!before || !before->enabled()) << "the old controller is gone";
    Step();
    EXPECT_EQ(host.GetEngine().ActiveScene().FindByPath("Game/Battle")->GetComponents<BattleController>().size(), 1u);
  }
  engine::Ref<BattleController> running(InGameManager::Battle());
  InGameManager::RemoveBattle();
  EXPECT_EQ(InGameManager::Battle(), nullptr);
  EXPECT_EQ(running.Get() == nullptr || !running->enabled(), true);
}

TEST_F(BattleRulesTest, AWaveThatSpawnsNothingCountsAsCleared) {
  // Literal rule: the party walks for ever when no enemy came.
  StartBattle();
  StageBattleController* stage = Stage();
  stage->StopAllCoroutines();
  stage->ClearUnit();
  stage->SpawnHeroUnit();
  stage->enemySpawnCount = 0;
  stage->ReadyWave();
  // Each empty wave ends in the frame after it started, up to the chest.
  EXPECT_TRUE(StepUntil([&] { return stage->isChest; }, 1.0));
  EXPECT_EQ(stage->wave, stage->maxWave);
}

TEST_F(BattleRulesTest, RatesWithoutAMaximumAreZero) {
  StartBattle();
  StageBattleController* stage = Stage();
  stage->clearActiveTime = 3.0f;
  stage->clearCompleteTime = 0.0f;
  EXPECT_EQ(stage->ClearTimeRate(), 0.0f);
  stage->enemyAllHp = Decimal::Zero();
  EXPECT_EQ(stage->GetEnemyHpRate(), 0.0f);
  UnitBase* unit = stage->FindHero(10001);
  unit->maxHp = Decimal::Zero();
  EXPECT_EQ(unit->HpRate(), 0.0f);
  DataManager::User()->deck = {10002};
  stage->ChangeHero();  // no title hero: no party maximum
  EXPECT_EQ(stage->HeroesHpRate(), 0.0f);
}

TEST_F(BattleRulesTest, EqualDistancesKeepTheListOrder) {
  StartBattle();
  BattleController* battle = InGameManager::Battle();
  ASSERT_TRUE(StepUntil([&] { return Fighting(); }, 30));
  // Put every enemy at the same spot: the first of the list is the nearest, the list keeps order.
  std::vector<UnitBase*> enemies;
  for (const auto& ref : battle->listBattleUnit) {
    if (ref->Team() == eUnitTeam::Enemy) enemies.push_back(ref.Get());
  }
  ASSERT_GE(enemies.size(), 2u);
  for (UnitBase* e : enemies) e->GetNode()->SetPosition({5.0f, 0.0f, 0.0f});
  UnitHero* leader = UnitHero::Leader();
  EXPECT_EQ(battle->FindUnitForAttack(leader), enemies.front());
  EXPECT_EQ(battle->FindUnitListForAttack(leader, 1), enemies);
}

TEST_F(BattleRulesTest, PartyPoolsTakeHitsHealAndPayMana) {
  StartBattle();
  BattleController* battle = InGameManager::Battle();
  ASSERT_TRUE(StepUntil([&] { return Fighting(); }, 30));
  Decimal max = battle->GetHerosMaxHp();
  ASSERT_GT(max, Decimal::Zero());
  battle->hp = max;
  DamageData hit;
  hit.damage = Decimal(int32_t{10});
  battle->DamageHero(hit);
  EXPECT_EQ(battle->hp, max - Decimal(int32_t{10}));
  battle->Heal(Decimal(int32_t{1000000}));
  EXPECT_EQ(battle->hp, max);
  battle->mana = 10.0f;
  EXPECT_TRUE(battle->UseMana(10));
  EXPECT_EQ(battle->mana, 0.0f);
  EXPECT_FALSE(battle->UseMana(1));
  battle->AddMana(1000000);
  EXPECT_EQ(battle->mana, static_cast<float>(battle->GetMaxMana()));
  EXPECT_EQ(battle->HeroesManaState(), base::Format("{0:n00}/{1:n00}", battle->GetMaxMana(), battle->GetMaxMana()));
  // A hit that empties the pool ends the fight; the pool never goes below 0.
  hit.damage = max + Decimal(int32_t{5});
  battle->DamageHero(hit);
  EXPECT_EQ(battle->hp, Decimal::Zero());
  EXPECT_EQ(battle->State(), eBattleState::End);
  StepSeconds(1);
  EXPECT_EQ(battle->hp, Decimal::Zero()) << "no regeneration once the battle ended";
}

TEST_F(BattleRulesTest, CriticalRollsForcedByTraining) {
  StartBattle();
  UnitHero* leader = UnitHero::Leader();
  ASSERT_NE(leader, nullptr);
  auto line = [](int32_t id) -> TrainingData& {
    for (TrainingData& t : *DataManager::TrainingList()) {
      if (t.id == id) return t;
    }
    ADD_FAILURE() << "no training line " << id;
    return DataManager::TrainingList()->front();
  };
  struct Case {
    int32_t superLv, critLv;
    eCriticalType every;
  };
  // The lines grow by 0.001 a level: 1000 levels make a certain roll.
  for (Case c : {Case{0, 0, eCriticalType::None}, Case{0, 1000, eCriticalType::Crit},
                 Case{1000, 0, eCriticalType::SuperCrit}, Case{1000, 1000, eCriticalType::SuperCrit}}) {
    line(40010).lv = c.superLv;
    line(40004).lv = c.critLv;
    for (int i = 0; i < 200; ++i) ASSERT_EQ(leader->CanCritical(), c.every) << c.superLv << "/" << c.critLv;
  }
  Decimal plain = leader->GetHeroAttack(eCriticalType::None);
  Decimal rate = Util::ToDecimal(leader->GetCriticalDamageRate());
  EXPECT_EQ(leader->GetHeroAttack(eCriticalType::Crit), Decimal::Round(plain * rate));
  EXPECT_EQ(leader->GetHeroAttack(eCriticalType::SuperCrit), Decimal::Round(plain * rate * Decimal(int32_t{3})));
}

TEST_F(BattleRulesTest, ThePartyStopsAtTheFirstFrameWithinTheGap) {
  StartBattle();
  BattleController* battle = InGameManager::Battle();
  ASSERT_EQ(battle->State(), eBattleState::Move);
  engine::Node* ally = battle->trSpawnAlly.Get();
  UnitBase* nearest = battle->FindUnitForAttack(UnitHero::Leader());
  ASSERT_NE(nearest, nullptr);
  const float speed = battle->GetMoveSpeed();
  // Predict the frame from the layout: the party moves speed x min(0.05, dt) each frame.
  engine::Vector3 enemy = nearest->GetNode()->GetPosition();
  engine::Vector3 at = ally->GetPosition();
  int predicted = 0;
  while (engine::Vector3::Distance(at, enemy) > 0.76f) {
    at.x += std::min(0.05f, static_cast<float>(kStep)) * speed;
    ++predicted;
  }
  int frames = 0;
  while (battle->isAllyMove && frames < 10000) {
    Step();
    ++frames;
  }
  // The frame after the last walking step is the contact frame.
  EXPECT_EQ(frames, predicted + 1);
  EXPECT_LE(engine::Vector3::Distance(ally->GetPosition(), enemy), 0.76f);
  // A long frame walks no more than 0.05 s worth.
  battle->MoveHero();
  float x = ally->localPosition.x;
  for (auto& ref : battle->listBattleUnit) {
    if (ref->Team() == eUnitTeam::Enemy) ref->GetNode()->SetPosition({1000.0f, 0.0f, 0.0f});
  }
  host.Step(0.2);
  EXPECT_NEAR(ally->localPosition.x - x, 0.05f * speed, 1e-4f);
}

TEST_F(BattleRulesTest, TheAwakenGaugeCoolsReadiesAndRunsOnGameTime) {
  StartBattle();
  std::vector<eAwakenState> changes;
  InGameManager::Instance()->ChangeAwakenStateEvent.Add([&](eAwakenState s) { changes.push_back(s); });
  EXPECT_EQ(InGameManager::AwakenState(), eAwakenState::COOLTIME) << "the stage entry starts the cool-down";
  float cool = InGameManager::Instance()->GetAwakenMaxCoolTime();
  ASSERT_GT(cool, 0.0f);
  StepSeconds(cool / 2);
  EXPECT_NEAR(InGameManager::AwakenCoolTimeRate(), 0.5f, 0.05f);
  // At battle speed 2 the rest takes half the real time.
  DataManager::User()->timescale = 2.0f;
  host.GetEngine().GetClock().SetTimeScale(2.0f);
  StepSeconds(cool / 4 + 0.2);
  EXPECT_EQ(InGameManager::AwakenState(), eAwakenState::READY);
  DataManager::User()->timescale = 1.0f;
  host.GetEngine().GetClock().SetTimeScale(1.0f);
  InGameManager::StartAwaken();
  EXPECT_TRUE(InGameManager::IsAwakenActive());
  InGameManager::StartAwaken();  // already active: nothing
  EXPECT_EQ(changes, (std::vector<eAwakenState>{eAwakenState::READY, eAwakenState::ACTIVE}));
  StepSeconds(InGameManager::Instance()->GetAwakenMaxActiveTime() + 0.2);
  EXPECT_EQ(InGameManager::AwakenState(), eAwakenState::COOLTIME);
  EXPECT_NEAR(InGameManager::AwakenCoolTimeRate(), 1.0f, 0.02f);
}

struct RollCase {
  const char* name;
  int lastDayOffset;  // timeLastDay relative to the server day
  bool rolls;
};

TEST_F(BattleRulesTest, TheDayRollsOverOnlyForwardAndOnce) {
  StartBattle();
  InGameManager* m = InGameManager::Instance();
  const RollCase cases[] = {
      {"same day", 0, false},
      {"next day", -1, true},
      {"three days away", -3, true},
      {"clock moved back a day", 1, false},
  };
  for (const RollCase& c : cases) {
    SCOPED_TRACE(c.name);
    double today = static_cast<double>(NetworkManager::NowDays());
    DataManager::Time()->timeLastDay = today + c.lastDayOffset;
    int32_t logins = DataManager::User()->accLoginDay;
    DataManager::Time()->coinRCount = 4;
    m->CheckDay();
    m->CheckDay();
    EXPECT_EQ(DataManager::User()->accLoginDay, logins + (c.rolls ? 1 : 0));
    EXPECT_EQ(DataManager::Time()->coinRCount, c.rolls ? 0.0 : 4.0);
  }
}

TEST_F(BattleRulesTest, TheRollOverReportsTheFirstAndSeventhAttendanceDays) {
  StartBattle();
  auto standIn = std::make_unique<platform::AttributionServiceStandIn>();
  platform::AttributionServiceStandIn* attribution = standIn.get();
  platform::AttributionService::Install(std::move(standIn));
  host.GetEngine().CreateNode("AttributionManager")->AddComponent<AttributionManager>();
  const std::string d1 = platform::DeploymentSettings::Get(AttributionManager::EVENT_D1_RETENTION_TOKEN_KEY);
  const std::string d7 = platform::DeploymentSettings::Get(AttributionManager::EVENT_D7_RETENTION_TOKEN_KEY);
  const struct {
    int32_t att30Day;
    std::vector<std::string> tokens;
  } cases[] = {{0, {}}, {1, {d1}}, {3, {}}, {7, {d7}}, {8, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.att30Day);
    const size_t before = attribution->Events().size();
    DataManager::Time()->att30Day = c.att30Day;
    DataManager::Time()->timeLastDay = static_cast<double>(NetworkManager::NowDays()) - 1;
    InGameManager::Instance()->CheckDay();
    std::vector<std::string> sent;
    for (size_t i = before; i < attribution->Events().size(); ++i) sent.push_back(attribution->Events()[i].token);
    EXPECT_EQ(sent, c.tokens);
  }
  platform::AttributionService::Install(nullptr);
}

TEST_F(BattleRulesTest, PauseStoresTheOfflineStartAndResumeOffersTheReward) {
  StartBattle();
  InGameManager* m = InGameManager::Instance();
  m->OnApplicationPause(true);
  std::string stored = Preference::LoadPreference(Pref::OFFLINE_REWARD_TIME, std::string_view());
  ASSERT_FALSE(stored.empty());
  EXPECT_NEAR(std::stod(stored), NetworkManager::NowSeconds(), 5.0);
  // Resuming soon after: no offer.
  m->OnApplicationPause(false);
  StepSeconds(InGameManager::kResumeClockWait + 0.2);
  EXPECT_FALSE(Shown(ePopupType::OfflineReward));
  // Long away (and the offline reward open to this player): the offer once the resume's clock
  // request is answered or given up.
  Preference::SavePreference(Pref::OFFLINE_REWARD_TIME, std::string("1"));
  DataManager::User()->guideMission = GuideMissionData(10016);
  m->OnApplicationPause(false);
  StepSeconds(InGameManager::kResumeClockWait + 0.2);
  EXPECT_TRUE(Shown(ePopupType::OfflineReward));
}

}  // namespace
}  // namespace battletest
