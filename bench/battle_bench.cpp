// The stage battle's CPU cost: frames of the game scene with nine heroes fighting a full wave
// (the HUD and the lobby are absent stand-ins), the walk between waves apart, the skill storm (nine heroes casting
// their barrages back to back on ten enemies that never fall, damage numbers and shakes on), and
// the party's stat sums on a grown account (every hero, item, book and rune owned).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/Json.h"
#include "base/Random.h"
#include "battle/BattleController.h"
#include "battle/BattleScene.h"
#include "battle/EnemyData.h"
#include "battle/ObjectPoolManager.h"
#include "battle/Pool.h"
#include "battle/UnitEnemy.h"
#include "battle/InGameManager.h"
#include "battle/UnitHero.h"
#include "bench/BenchAccount.h"
#include "bench/BenchFrames.h"
#include "data/DataManager.h"
#include "data/QuestManager.h"
#include "data/RewardManager.h"
#include "data/MissionManager.h"
#include "data/Pref.h"
#include "data/SpecDataManager.h"
#include "data/records/BookData.h"
#include "data/records/ConfigData.h"
#include "data/records/EquipData.h"
#include "data/records/HeroData.h"
#include "data/records/RuneData.h"
#include "data/records/TrainingData.h"
#include "data/records/UserData.h"
#include "data/spec/HeroMetaData.h"
#include "engine/HeadlessHost.h"
#include "engine/TweenLibrary.h"
#include "engine/Scene.h"
#include "platform/PreferenceStore.h"
#include "server/LobbyInfo.h"
#include "tests/support/ContentFiles.h"

namespace {

// A headless game scene with a grown account and its battle running.
class GrownBattle {
 public:
  // With `deck`, that party instead of the first nine heroes.
  explicit GrownBattle(std::vector<int32_t> deck = {}) : ownDeck(std::move(deck)) {
    dir = std::filesystem::path(TAVRIN_BUILD_DIR) / "bench-tmp" / "battle";
    std::filesystem::create_directories(dir);
    platform::PreferenceStore::Open(dir.string());
    ok = spec.Load(*ContentFiles::ReadText(*ContentFiles::SpecFile()));
    SpecDataManager::SetInstance(&spec);
    engine::Engine& engine = host.GetEngine();
    manager = engine.CreateNode("DataManager")->AddComponent<DataManager>();
    base::Json config = base::Json::parse(*ContentFiles::ReadText(*ContentFiles::ConfigFile()));
    std::vector<ConfigData> rows;
    base::FromJsonText(config["config"].dump(), rows);
    manager->SetConfig(rows);
    LobbyInfo info;
    base::FromJsonText(R"({"UserData":null})", info);
    manager->SetServerData(info);
    bench::GrowAccount(ownDeck);
    engine::Node* rules = engine.CreateNode("Rules");
    rules->AddComponent<RewardManager>();
    rules->AddComponent<QuestManager>();
    rules->AddComponent<MissionManager>();
    base::Random::Gameplay().Seed(3);
    BattleScene::Build(engine.ActiveScene());
    for (int i = 0; i < 600; ++i) {
      host.Step(1.0 / 30.0);
      BattleController* b = InGameManager::Battle();
      if (b != nullptr && b->State() == eBattleState::Battle) break;
    }
  }
  ~GrownBattle() {
    host.GetEngine().Shutdown();
    SpecDataManager::SetInstance(nullptr);
    platform::PreferenceStore::CloseCurrent();
  }

  std::vector<int32_t> ownDeck;
  std::filesystem::path dir;
  SpecDataManager spec;
  engine::HeadlessHost host;
  DataManager* manager = nullptr;
  bool ok = false;
};

size_t Heroes(BattleController* b) {
  size_t heroes = 0;
  for (const auto& ref : b->listBattleUnit) heroes += ref && ref->Team() == eUnitTeam::Ally ? 1 : 0;
  return heroes;
}

// Frames of the fight against the full wave (kept alive: enemies and party healed each frame).
void BM_StageFrameNineHeroes(benchmark::State& state) {
  GrownBattle battle;
  BattleController* b = InGameManager::Battle();
  if (!battle.ok || b == nullptr) {
    state.SkipWithError("the battle did not start");
    return;
  }
  state.counters["heroes"] = static_cast<double>(Heroes(b));
  bench::FrameSeries fight;
  bench::RunFramesIn(
      state, [&] {
        bench::KeepWaveAlive();
        battle.host.Step(1.0 / 30.0);
      },
      bench::FightsFullWave, fight);
  fight.Report(state, "fight");
}
BENCHMARK(BM_StageFrameNineHeroes)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(3000);

// Frames of the party's walk between waves (the waves fall as they do in play).
void BM_StageFrameNineHeroesWalking(benchmark::State& state) {
  GrownBattle battle;
  BattleController* b = InGameManager::Battle();
  if (!battle.ok || b == nullptr) {
    state.SkipWithError("the battle did not start");
    return;
  }
  state.counters["heroes"] = static_cast<double>(Heroes(b));
  bench::FrameSeries walk;
  bench::RunFramesIn(state, [&] { battle.host.Step(1.0 / 30.0); }, bench::Walks, walk, 30 * 600);
  walk.Report(state, "walk");
}
BENCHMARK(BM_StageFrameNineHeroesWalking)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(600);

// Every pooled object made so far, over all pools of the battle.
int64_t PooledObjects() {
  ObjectPoolManager* pools = ObjectPoolManager::Instance();
  int64_t total = 0;
  if (pools == nullptr) return 0;
  auto add = [&](const auto& infos) {
    for (const auto& info : infos) {
      if (Pool* p = pools->FindPool(ObjectPool::ToName(info.poolType))) total += p->ObjectsCreated();
    }
  };
  add(pools->poolInfo);
  add(pools->heroPoolInfo);
  add(pools->enemyPoolInfo);
  add(pools->bossPoolInfo);
  return total;
}

// Nine heroes whose skills rain many hits (the five area and barrage skills, three multi-hit
// strikes) behind the title hero; mana never runs out and the casters are charged in turn as soon
// as the one before has cast, so the party casts back to back against ten enemies that never
// fall. Reports the peak
// frame's CPU time (goal: under 500 us), the live tweens and pooled objects at the end, and how
// many pooled objects were made after the warm-up (0: the pools stay flat).
void BM_SkillStorm(benchmark::State& state) {
  GrownBattle battle({10001, 10005, 12001, 12002, 13003, 13005, 10006, 12003, 13006});
  DataManager* dm = DataManager::Instance();
  dm->SetSetting(Pref::SETTING_DAMAGE_TEXT, true);
  dm->SetSetting(Pref::SETTING_CAMERA_SHAKE, true);
  dm->SetSetting(Pref::SETTING_SKILL_READY, false);
  dm->isAutoPlay = true;
  BattleController* b = InGameManager::Battle();
  ObjectPoolManager* pools = ObjectPoolManager::Instance();
  engine::Node* enemies = b ? b->trSpawnEnemy.Get() : nullptr;
  if (!battle.ok || b == nullptr || pools == nullptr || enemies == nullptr || b->State() != eBattleState::Battle) {
    state.SkipWithError("the battle did not start");
    return;
  }
  bench::FillStormWave(*b, *pools, *enemies);
  // The casters take turns: the next one is charged as soon as the one before has cast.
  const std::vector<engine::Ref<UnitHero>> casters = bench::StormCasters(*b);
  size_t turn = 0;
  bool charged = false;
  auto storm = [&] {
    b->mana = static_cast<float>(b->GetMaxMana());
    for (const auto& ref : b->listBattleUnit) {
      UnitBase* u = ref.Get();
      if (u != nullptr && u->Team() == eUnitTeam::Enemy) u->hp = u->maxHp = base::Decimal(int64_t{1000000000000000});
    }
    if (!casters.empty()) {
      // The charged caster has cast once its charge fell: the next one's turn.
      UnitHero* next = casters[turn % casters.size()].Get();
      if (charged && next != nullptr && next->skillCoolTime < next->data->SkillCoolTime()) {
        charged = false;
        next = casters[++turn % casters.size()].Get();
      }
      if (next != nullptr && next->skillCoolTime >= 0.0f) {
        next->SetSkillCoolTimeCharge();
        charged = true;
      }
    }
    battle.host.Step(1.0 / 30.0);
  };
  constexpr int kWarmUp = 30 * 60;
  for (int i = 0; i < kWarmUp; ++i) storm();
  const int64_t warm = PooledObjects();
  double peak = 0.0;
  int64_t frames = 0;
  for (auto _ : state) {
    const double start = bench::ThreadCpuMicros();
    storm();
    peak = std::max(peak, bench::ThreadCpuMicros() - start);
    ++frames;
  }
  state.counters["peak_frame_us"] = peak;
  state.counters["live_tweens"] = static_cast<double>(battle.host.GetEngine().Tweens().Count());
  state.counters["pooled_objects"] = static_cast<double>(PooledObjects());
  state.counters["pool_growth_after_warmup"] = static_cast<double>(PooledObjects() - warm);
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["casts"] = static_cast<double>(turn);
}
BENCHMARK(BM_SkillStorm)->Unit(benchmark::kMicrosecond)->Iterations(30 * 60);

void BM_GetHeroAttack(benchmark::State& state) {
  GrownBattle battle;
  UnitHero* leader = UnitHero::Leader();
  if (leader == nullptr) {
    state.SkipWithError("no leader");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(leader->GetHeroAttack(eCriticalType::None));
}
BENCHMARK(BM_GetHeroAttack)->Unit(benchmark::kMicrosecond);

void BM_GetHerosMaxHp(benchmark::State& state) {
  GrownBattle battle;
  BattleController* b = InGameManager::Battle();
  if (b == nullptr) {
    state.SkipWithError("no battle");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(b->GetHerosMaxHp());
}
BENCHMARK(BM_GetHerosMaxHp)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
