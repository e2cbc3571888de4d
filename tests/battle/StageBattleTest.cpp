// The stage battle as the game scene plays it: the loop of waves and the chest, rewards and
// saves, the boss fight, determinism, and what must hold in every frame.
#include <algorithm>
#include <map>
#include <set>

#include "battle/Pool.h"
#include "battle/UnitEnemy.h"
#include "data/Preference.h"
#include "data/QuestID.h"
#include "data/records/QuestData.h"
#include "data/spec/StageMetaData.h"
#include "tests/battle/StageBattleTestSupport.h"

namespace battletest {
namespace {

using base::Decimal;

class StageLoopTest : public StageBattleFixture {};

TEST_F(StageLoopTest, WavesThenTheChestThenTheSameStageAgain) {
  StartBattle();
  Step();
  saves.clear();  // the first frame's day roll-over saved its own categories
  StageBattleController* stage = Stage();
  ASSERT_NE(stage, nullptr);
  const StageMetaData* row = stage->stageData;
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(stage->maxWave, row->wave + 1);

  // Record the flow: (wave, state) changes until the second loop starts.
  std::vector<std::pair<int, eBattleState>> flow;
  int64_t coinBefore = DataManager::Coin(), oreBefore = DataManager::Ore();
  Decimal expBefore = DataManager::User()->exp;
  bool chestSeen = false;
  int loops = 0;
  ASSERT_TRUE(StepUntil(
      [&] {
        BattleController* b = InGameManager::Battle();
        if (b == nullptr) return false;
        std::pair<int, eBattleState> now{b->wave, b->State()};
        if (flow.empty() || flow.back() != now) {
          if (!flow.empty() && now.first < flow.back().first) ++loops;
          flow.push_back(now);
        }
        if (Stage()->isChest) chestSeen = true;
        return loops == 1;
      },
      600));
  EXPECT_TRUE(chestSeen);
  // Every wave walks, fights and ends; the chest wave is the last one.
  std::vector<std::pair<int, eBattleState>> expected{{1, eBattleState::Move}};
  for (int w = 1; w <= row->wave + 1; ++w) {
    if (w > 1) expected.push_back({w, eBattleState::Move});
    expected.push_back({w, eBattleState::Battle});
    // End lasts no frame: the next wave walks at once.
  }
  expected.push_back({row->wave + 1, eBattleState::Move});  // the walk out of the stage
  expected.push_back({1, eBattleState::Move});              // readied, and at once walking again
  std::vector<std::pair<int, eBattleState>> seen;
  for (auto& f : flow) {
    if (f.second != eBattleState::Ready) seen.push_back(f);
  }
  // Ready lasts no frame: the wave sequence starts walking at once.
  std::string got;
  for (auto& f : flow) got += " " + std::to_string(f.first) + ":" + std::to_string(static_cast<int>(f.second));
  ASSERT_EQ(seen.size(), expected.size()) << got;
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].first, expected[i].first) << i;
    EXPECT_EQ(seen[i].second, expected[i].second) << i;
  }

  // The balances grew by what the trace says was paid.
  int64_t coins = 0, ore = 0;
  Decimal exp;
  for (const auto& line : trace) {
    auto pos = line.find(" reward ");
    if (pos == std::string::npos) continue;
    std::string rest = line.substr(pos + 8);
    long long a = 0, c = 0;
    char buf[32] = {};
    if (sscanf(rest.c_str(), "chest coin %lld exp %31s ore %lld", &a, buf, &c) == 3) {
      coins += a;
      exp += *Decimal::Parse(buf);
      ore += c;
    } else if (sscanf(rest.c_str(), "coin %lld", &a) == 1) {
      coins += a;
    } else if (sscanf(rest.c_str(), "ore %lld", &a) == 1) {
      ore += a;
    } else if (sscanf(rest.c_str(), "exp %31s", buf) == 1) {
      exp += *Decimal::Parse(buf);
    }
  }
  EXPECT_GT(coins, 0);
  EXPECT_EQ(DataManager::Coin() - coinBefore, coins);
  EXPECT_EQ(DataManager::Ore() - oreBefore, ore);
  EXPECT_EQ(DataManager::User()->exp - expBefore, exp);

  // One save of every category for the chest, and the kills counted for the quests.
  int allSaves = 0;
  for (const auto& save : saves) {
    if (save.categories.size() > 5) ++allSaves;
  }
  EXPECT_EQ(allSaves, 1);
  int kills = row->wave * row->spawn_cnt;
  EXPECT_EQ(CountTrace("dead") , kills + 1);  // and the chest
  int64_t counted = 0;
  for (const QuestData& quest : *DataManager::QuestList()) {
    if (quest.MetaData() && quest.MetaData()->qid == QuestID::KILL_MINIONS) counted = std::max<int64_t>(counted, quest.cur);
  }
  EXPECT_EQ(counted, kills);
}

}  // namespace
}  // namespace battletest

namespace battletest {
namespace {

// One whole run of the battle with its own engine and account, for comparing runs.
class BattleRun : public StageBattleFixture {
 public:
  void TestBody() override {}
  void Begin(uint64_t seed, bool cosmetics) {
    SetUp();
    Preference::SavePreference(Pref::SETTING_DAMAGE_TEXT, cosmetics);
    Preference::SavePreference(Pref::SETTING_CAMERA_SHAKE, cosmetics);
    Seed(seed);
    StartBattle();
  }
  void End() { TearDown(); }
  using StageBattleFixture::Step;
  using StageBattleFixture::StepSeconds;
  using StageBattleFixture::trace;
};

std::vector<std::string> TraceOf(uint64_t seed, bool cosmetics, double seconds) {
  BattleRun run;
  run.Begin(seed, cosmetics);
  run.StepSeconds(seconds);
  std::vector<std::string> out = run.trace;
  run.End();
  return out;
}

TEST(BattleDeterminismTest, TheSameSeedPlaysTheSameBattleWhateverTheDisplay) {
  if (!ContentFiles::SpecFile()) GTEST_SKIP() << "no sample spec";
  constexpr double kTenMinutes = 600.0;
  std::vector<std::string> first = TraceOf(5, true, kTenMinutes);
  std::vector<std::string> plain = TraceOf(5, false, kTenMinutes);
  ASSERT_GT(first.size(), 1000u);
  EXPECT_EQ(first, plain) << "damage numbers or camera shake changed the battle";
  std::vector<std::string> other = TraceOf(6, true, 60.0);
  std::vector<std::string> prefix(first.begin(), first.begin() + static_cast<long>(std::min(first.size(), other.size())));
  EXPECT_NE(prefix, other) << "another seed played the same battle";
}

TEST_F(StageLoopTest, WhatHoldsInEveryFrameOfALongRun) {
  StartBattle();
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  ASSERT_NE(pool, nullptr);
  std::vector<std::string> names{"DamageValueEffect", "FX_Hit", "FX_Die", "StageChest", "Tavrin"};
  for (int32_t id : {10001, 10002, 10003, 10004, 10005}) names.push_back("Enemy_" + std::to_string(id));
  std::map<std::string, int32_t> warm;
  for (int frame = 0; frame < 30 * 300; ++frame) {
    Step();
    BattleController* b = InGameManager::Battle();
    ASSERT_NE(b, nullptr) << frame;
    ASSERT_EQ(host.GetEngine().ActiveScene().FindByPath("Game/Battle")->GetComponents<BattleController>().size(), 1u)
        << frame;
    ASSERT_GE(b->hp, Decimal::Zero()) << frame;
    ASSERT_LE(b->hp, b->GetHerosMaxHp()) << frame;
    ASSERT_LE(b->mana, static_cast<float>(b->GetMaxMana())) << frame;
    for (const auto& ref : b->listBattleUnit) {
      UnitBase* unit = ref.Get();
      ASSERT_NE(unit, nullptr) << frame;
      ASSERT_FALSE(unit->Dead()) << frame;
      ASSERT_LE(unit->Hp(), unit->MaxHp()) << frame;
      // Enemies face the party, also when the pool hands a unit out again.
      if (unit->Team() == eUnitTeam::Enemy) {
        ASSERT_LT(unit->GetNode()->localScale.x, 0.0f) << frame;
      }
    }
    if (frame == 30 * 120) {
      for (const auto& name : names) {
        if (Pool* p = pool->FindPool(name)) warm[name] = p->ObjectsCreated();
      }
    }
  }
  ASSERT_FALSE(warm.empty());
  for (const auto& [name, created] : warm) EXPECT_EQ(pool->FindPool(name)->ObjectsCreated(), created) << name;
}

}  // namespace
}  // namespace battletest
