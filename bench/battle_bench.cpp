// The stage battle's CPU cost: one steady frame of the game scene with nine heroes fighting a
// full wave (the HUD and the lobby are absent stand-ins), and the party's stat sums on a grown
// account (every hero, item, book and rune owned).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/Json.h"
#include "base/Random.h"
#include "battle/BattleController.h"
#include "battle/BattleScene.h"
#include "battle/InGameManager.h"
#include "battle/UnitHero.h"
#include "data/DataManager.h"
#include "data/QuestManager.h"
#include "data/RewardManager.h"
#include "data/MissionManager.h"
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
#include "engine/Scene.h"
#include "platform/PreferenceStore.h"
#include "server/LobbyInfo.h"
#include "tests/support/ContentFiles.h"

namespace {

// A headless game scene with a grown account and its battle running.
class GrownBattle {
 public:
  GrownBattle() {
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
    Grow();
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

  void Grow() {
    UserData* user = DataManager::User();
    user->deck.clear();
    for (HeroData& hero : *DataManager::HeroList()) {
      hero.star = 5;
      hero.level = 50;
      hero.skillLevel = 20;
      hero.ownLevel = 20;
      if (user->deck.size() < static_cast<size_t>(BattleScene::kAllySlots) && hero.id < 90000) {
        user->deck.push_back(hero.id);
      }
    }
    for (EquipData& equip : *DataManager::EquipList()) equip.lv = 30;
    for (BookData& book : *DataManager::Book()) book.lv = 10;
    for (RuneData& rune : *DataManager::Rune()) rune.lv = 10;
    for (TrainingData& line : *DataManager::TrainingList()) line.lv = 50;
  }

  std::filesystem::path dir;
  SpecDataManager spec;
  engine::HeadlessHost host;
  DataManager* manager = nullptr;
  bool ok = false;
};

void BM_StageFrameNineHeroes(benchmark::State& state) {
  GrownBattle battle;
  BattleController* b = InGameManager::Battle();
  if (!battle.ok || b == nullptr) {
    state.SkipWithError("the battle did not start");
    return;
  }
  size_t heroes = 0;
  for (const auto& ref : b->listBattleUnit) heroes += ref->Team() == eUnitTeam::Ally ? 1 : 0;
  for (auto _ : state) battle.host.Step(1.0 / 30.0);
  state.counters["heroes"] = static_cast<double>(heroes);
}
BENCHMARK(BM_StageFrameNineHeroes)->Unit(benchmark::kMicrosecond);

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
