// The game scene as a player has it: the stage battle under the HUD and the lobby. Every
// benchmark starts from a fresh game scene of its own (a new guest, grown to nine heroes and out
// of the intro, in a harness of its own), so none inherits what an earlier one left behind.
//
// * BM_GameFrameHudIdle: frames of the fight against the full wave (kept alive), HUD and lobby
//   idle; BM_GameFrameHudIdleWalking: frames of the party's walk between waves.
// * BM_GameFrameBattleOnly: the same fight with the HUD and the lobby switched off.
// * BM_GameFrameTabOpen: the same fight with the knights tab open.
// * BM_KillLobbyRefresh: a kill's refresh of the top bar and the lobby.
// * BM_GameSkillStorm: the skill storm (nine casters back to back on ten enemies that never
//   fall) under the HUD and the lobby; its peak frame, after a first minute of storm whose own
//   peak (every skill's first cast) is reported apart.
// * BM_GameSceneMemory: peak RSS and heap after 60 s of play; /0 headless (nothing drawn, so art
//   that is decoded on first use stays encoded), /1 every frame drawn by the software rasteriser
//   as the window draws it (its 720 x 1280 target and caches count). Run each alone (the peak is the
//   process's), with the art set and with TAVRIN_ART_ROOT=off:
//     bench_hud_bench --benchmark_filter=Memory/0
//     bench_hud_bench --benchmark_filter=Memory/1
//     TAVRIN_ART_ROOT=off bench_hud_bench --benchmark_filter=Memory/0
//   The devserver runs in the same process (its threads, SQLite and the spec it serves); the
//   benchmark cannot tell its bytes apart, so they count. rss_anon_mb and rss_file_mb split the
//   final RSS into heap-like and mapped pages (code, fonts).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleController.h"
#include "battle/EnemyData.h"
#include "battle/InGameManager.h"
#include "battle/ObjectPoolManager.h"
#include "battle/UnitEnemy.h"
#include "battle/UnitHero.h"
#include "bench/BenchAccount.h"
#include "bench/BenchFrames.h"
#include "data/DataManager.h"
#include "data/Pref.h"
#include "data/records/BookData.h"
#include "data/records/EquipData.h"
#include "data/records/HeroData.h"
#include "data/records/RuneData.h"
#include "data/records/TrainingData.h"
#include "data/records/UserData.h"
#include "engine/ArtLibrary.h"
#include "engine/Engine.h"
#include "engine/HeadlessHost.h"
#include "engine/Node.h"
#include "engine/SurfaceBackend.h"
#include "engine/UiSystem.h"
#include "platform/DeploymentSettings.h"
#include "popups/PopupManager.h"
#include "screen/lobby/LobbyTop.h"
#include "screen/lobby/LobbyUI.h"
#include "server/ChatManager.h"
#include "tests/support/GameHarness.h"
#include "tools/devserver/ChatBroker.h"

namespace {

constexpr int kAllySlots = 9;

// A new guest with the grown account in the game scene, the stage battle fighting, its chat
// connected to the devserver's broker as in play (without one, the chat's reconnect tries would
// be measured among the frames).
std::unique_ptr<GameHarness> FreshGame(const std::vector<int32_t>& deck = {}) {
  // The broker's files: one folder a game, emptied first, so runs do not pile them up.
  static int games = 0;
  const auto chatDir = std::filesystem::path(TAVRIN_BUILD_DIR) / "bench-tmp" / ("hud-chat-" + std::to_string(games++));
  std::filesystem::remove_all(chatDir);
  GameHarness::Options options;
  options.server.chatDir = chatDir.string();
  auto game = std::make_unique<GameHarness>(options);
  GameHarness& g = *game;
  platform::DeploymentSettings::Set("chat_host", "127.0.0.1");
  platform::DeploymentSettings::Set("chat_port", std::to_string(g.Server().Chat()->Port()));
  g.Boot();
  g.StepUntil([&] { return g.IsActive("Title/GuestLogin"); }, 30);
  g.StepSeconds(1);
  g.Click("Title/GuestLogin");
  g.StepUntil([&] { return g.IsActive("Title/Start"); }, 30);
  bench::GrowAccount(deck);
  g.StepUntil([&] { return !g.IsActive("Popup/Dim"); }, 2);
  g.Click("Title/Start");
  g.StepUntil([] { return InGameManager::Battle() != nullptr; }, 20);
  g.StepUntil([] { return InGameManager::Battle() != nullptr && InGameManager::Battle()->State() == eBattleState::Battle; }, 30);
  g.StepSeconds(2);
  // The game opens on the end-of-service notice (and may queue more popups behind it): a player
  // closes them before playing, so the frames measured are the battle under an idle HUD and lobby,
  // not a popup's.
  for (int i = 0; i < 8 && PopupManager::StackCount() > 0; ++i) {
    if (PopupManager::TopType() != ePopupType::End || !g.Click("Popup/End/Close")) PopupManager::HandleBackKey();
    g.StepSeconds(1);
  }
  g.StepUntil([&] { return !g.IsActive("Popup/Dim"); }, 2);
  if (ChatManager* chat = ChatManager::Instance()) g.StepUntil([chat] { return chat->IsConnected(); }, 5);
  return game;
}

bool InGame(benchmark::State& state) {
  BattleController* b = InGameManager::Battle();
  int heroes = 0;
  if (b != nullptr) {
    for (const auto& ref : b->listBattleUnit) heroes += ref && ref->Team() == eUnitTeam::Ally ? 1 : 0;
  }
  state.counters["heroes"] = heroes;
  if (b == nullptr || heroes < kAllySlots || LobbyUI::Instance() == nullptr) {
    state.SkipWithError("the game scene did not reach the stage battle with nine heroes");
    return false;
  }
  if (PopupManager::StackCount() > 0) {
    state.SkipWithError("a popup is still open over the game scene");
    return false;
  }
  if (ChatManager* chat = ChatManager::Instance(); chat == nullptr || !chat->IsConnected()) {
    state.SkipWithError("the chat did not connect to the devserver's broker");
    return false;
  }
  return true;
}

void SetOverlays(GameHarness& g, bool on) {
  for (const char* root : {"Hud", "Lobby"}) {
    if (engine::Node* n = g.GetEngine().FindByPath(root)) n->SetActive(on);
  }
}

// Layout roots laid out so far by the frames' layout pass.
double LayoutRebuilds(GameHarness& g) {
  const engine::UiSystem* ui = engine::UiSystem::Of(&g.GetEngine());
  return ui ? static_cast<double>(ui->Layout().RebuildCount()) : 0.0;
}

size_t NodeCount(GameHarness& g) {
  size_t n = 0;
  g.GetEngine().ForEachNode([&](engine::Node*) { ++n; });
  return n;
}

// Fight frames against the full wave, kept alive.
void MeasureFight(benchmark::State& state, GameHarness& g) {
  bench::FrameSeries fight;
  const double rebuildsBefore = LayoutRebuilds(g);
  double stepped = 0;
  bench::RunFramesIn(
      state, [&] {
        bench::KeepWaveAlive();
        g.StepFrames(1);
        ++stepped;
      },
      bench::FightsFullWave, fight);
  fight.Report(state, "fight");
  // Layout roots laid out again per frame stepped (measured or not).
  state.counters["layouts_per_frame"] = stepped > 0 ? (LayoutRebuilds(g) - rebuildsBefore) / stepped : 0.0;
  state.counters["nodes"] = static_cast<double>(NodeCount(g));
}

void BM_GameFrameHudIdle(benchmark::State& state) {
  auto game = FreshGame();
  if (!InGame(state)) return;
  MeasureFight(state, *game);
}
BENCHMARK(BM_GameFrameHudIdle)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(3000);

void BM_GameFrameHudIdleWalking(benchmark::State& state) {
  auto game = FreshGame();
  if (!InGame(state)) return;
  bench::FrameSeries walk;
  bench::RunFramesIn(state, [&] { game->StepFrames(1); }, bench::Walks, walk, 30 * 600);
  walk.Report(state, "walk");
}
BENCHMARK(BM_GameFrameHudIdleWalking)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(600);

void BM_GameFrameBattleOnly(benchmark::State& state) {
  auto game = FreshGame();
  if (!InGame(state)) return;
  SetOverlays(*game, false);
  MeasureFight(state, *game);
}
BENCHMARK(BM_GameFrameBattleOnly)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(3000);

void BM_GameFrameTabOpen(benchmark::State& state) {
  auto game = FreshGame();
  if (!InGame(state)) return;
  LobbyUI::Instance()->SelectTab(eLobbyTabType::KNIGHTS);
  game->StepSeconds(0.5);
  MeasureFight(state, *game);
}
BENCHMARK(BM_GameFrameTabOpen)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(3000);

void BM_KillLobbyRefresh(benchmark::State& state) {
  auto game = FreshGame();
  if (!InGame(state)) return;
  for (auto _ : state) {
    LobbyUI::Top()->Refresh();
    LobbyUI::Instance()->Refresh();
  }
}
BENCHMARK(BM_KillLobbyRefresh)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// Nine heroes whose skills rain many hits, charged in turn as soon as the one before has cast,
// mana never running out, against ten enemies that never fall; damage numbers and shakes on.
void BM_GameSkillStorm(benchmark::State& state) {
  auto game = FreshGame({10001, 10005, 12001, 12002, 13003, 13005, 10006, 12003, 13006});
  if (!InGame(state)) return;
  GameHarness& g = *game;
  DataManager* dm = DataManager::Instance();
  dm->SetSetting(Pref::SETTING_DAMAGE_TEXT, true);
  dm->SetSetting(Pref::SETTING_CAMERA_SHAKE, true);
  dm->SetSetting(Pref::SETTING_SKILL_READY, false);
  dm->isAutoPlay = true;
  BattleController* b = InGameManager::Battle();
  ObjectPoolManager* pools = ObjectPoolManager::Instance();
  engine::Node* enemies = b->trSpawnEnemy.Get();
  if (pools == nullptr || enemies == nullptr) {
    state.SkipWithError("no pools");
    return;
  }
  bench::FillStormWave(*b, *pools, *enemies);
  const std::vector<engine::Ref<UnitHero>> casters = bench::StormCasters(*b);
  size_t turn = 0;
  bool charged = false;
  auto storm = [&] {
    BattleController* battle = InGameManager::Battle();
    if (battle == nullptr) return;
    battle->mana = static_cast<float>(battle->GetMaxMana());
    battle->hp = battle->maxHp;
    for (const auto& ref : battle->listBattleUnit) {
      UnitBase* u = ref.Get();
      if (u != nullptr && u->Team() == eUnitTeam::Enemy) u->hp = u->maxHp = base::Decimal(int64_t{1000000000000000});
    }
    if (!casters.empty()) {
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
    g.StepFrames(1);
  };
  // The first minute holds every skill's first cast (its effects, texts and pooled objects made
  // for the first time): timed apart, as first_minute_peak_us, since that is play too.
  bench::FrameSeries firstMinute;
  for (int i = 0; i < 30 * 60; ++i) {
    const double start = bench::ThreadCpuMicros();
    storm();
    firstMinute.Add(bench::ThreadCpuMicros() - start);
  }
  bench::FrameSeries frames;
  const double rebuildsBefore = LayoutRebuilds(g);
  for (auto _ : state) {
    const double start = bench::ThreadCpuMicros();
    storm();
    const double us = bench::ThreadCpuMicros() - start;
    frames.Add(us);
    state.SetIterationTime(us / 1e6);
  }
  frames.Report(state, "storm");
  state.counters["peak_frame_us"] = frames.Max();
  state.counters["first_minute_peak_us"] = firstMinute.Max();
  state.counters["first_minute_p99_us"] = firstMinute.Percentile(0.99);
  state.counters["casts"] = static_cast<double>(turn);
  state.counters["layouts_per_frame"] = (LayoutRebuilds(g) - rebuildsBefore) / static_cast<double>(frames.Count());
  state.counters["nodes"] = static_cast<double>(NodeCount(g));
}
BENCHMARK(BM_GameSkillStorm)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(30 * 60);

// The process's memory after 60 s of play in the game scene (see the top of the file).
// Draws every frame as the window does (only what changed).
class WindowLikeBackend : public engine::RenderBackend {
 public:
  void Render(const std::vector<engine::DrawCommand>& commands, int width, int height, engine::Color clear) override {
    surface_.RenderChanges(commands, width, height, clear);
  }

 private:
  engine::SurfaceBackend surface_;
};

void BM_GameSceneMemory(benchmark::State& state) {
  for (auto _ : state) {
    auto game = FreshGame();
    if (!InGame(state)) return;
    WindowLikeBackend drawn;
    if (state.range(0) != 0) game->GetApp().Host().GetUi().SetBackend(&drawn);
    game->StepSeconds(60);
    game->GetApp().Host().GetUi().SetBackend(nullptr);
    state.counters["peak_rss_mb"] = bench::StatusMiB("VmHWM");
    state.counters["rss_mb"] = bench::StatusMiB("VmRSS");
    state.counters["rss_anon_mb"] = bench::StatusMiB("RssAnon");
    state.counters["rss_file_mb"] = bench::StatusMiB("RssFile");
    state.counters["heap_mb"] = bench::HeapMiB();
    state.counters["nodes"] = static_cast<double>(NodeCount(*game));
    state.counters["art"] = engine::ArtLibrary::Instance().Available() ? 1 : 0;
  }
}
BENCHMARK(BM_GameSceneMemory)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
