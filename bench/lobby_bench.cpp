// The lobby's lists under a player's finger, each from a fresh game scene (a new guest past the
// tutorial, the stage battle running, HUD and lobby on): a tab open with its list dragged every
// frame, and the ranking popup open with 1,000 rows, idle and dragged. Every iteration is one
// whole game frame; the counters give the frame-time percentiles (microseconds) and the nodes
// of the scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "battle/InGameManager.h"
#include "data/DataManager.h"
#include "data/records/GuideMissionData.h"
#include "data/records/UserData.h"
#include "engine/Engine.h"
#include "engine/HeadlessHost.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/UiSystem.h"
#include "popups/PopupManager.h"
#include "screen/hud/InGameUI.h"
#include "screen/lobby/LobbyTabContentBase.h"
#include "screen/lobby/LobbyUI.h"
#include "tests/support/GameHarness.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFrames = 600;

double ThreadCpuUs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Frame times, wall and CPU, and their percentiles as the benchmark's counters.
struct FrameTimes {
  std::vector<double> wall, cpu;
  Clock::time_point t0;
  double c0 = 0.0;
  FrameTimes() {
    wall.reserve(kFrames);
    cpu.reserve(kFrames);
  }
  void Begin() {
    t0 = Clock::now();
    c0 = ThreadCpuUs();
  }
  void End() {
    cpu.push_back(ThreadCpuUs() - c0);
    wall.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
  }
  static double At(std::vector<double>& v, double q) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
  }
  void Report(benchmark::State& state) {
    state.counters["p50_us"] = At(wall, 0.50);
    state.counters["p99_us"] = At(wall, 0.99);
    state.counters["max_us"] = At(wall, 1.0);
    state.counters["cpu_p50_us"] = At(cpu, 0.50);
    state.counters["cpu_p99_us"] = At(cpu, 0.99);
  }
};
constexpr const char* kRankingList = "Popup/Ranking/List";

// A new guest in the game scene, past the tutorial (every tab open to it), the battle running.
std::unique_ptr<GameHarness> EnterGame() {
  auto game = std::make_unique<GameHarness>();
  GameHarness& g = *game;
  g.Boot();
  g.StepUntil([&] { return g.IsActive("Title/GuestLogin"); }, 30);
  g.StepSeconds(1);
  g.Click("Title/GuestLogin");
  g.StepUntil([&] { return g.IsActive("Title/Start"); }, 30);
  if (UserData* user = DataManager::User()) user->nickName = "Bench";
  g.StepUntil([&] { return !g.IsActive("Popup/Dim"); }, 2);
  g.Click("Title/Start");
  g.StepUntil([&] { return g.IsActive("Popup/End/Close"); }, 20);
  g.StepSeconds(1);
  g.Click("Popup/End/Close");
  g.StepUntil([] { return InGameManager::Battle() != nullptr; }, 10);
  if (UserData* user = DataManager::User()) {
    user->guideMission = GuideMissionData(10020);
    user->guideMission->UpdateSpecData();
    user->stage = 40;
  }
  if (LobbyUI* lobby = LobbyUI::Instance()) {
    lobby->CheckLockTab();
    lobby->Refresh();
  }
  if (InGameUI* hud = InGameUI::Instance()) hud->UpdateData();
  g.StepSeconds(2);
  return game;
}

size_t CountNodes(const engine::Engine& engine) {
  size_t n = 0;
  engine.ForEachNode([&](engine::Node*) { ++n; });
  return n;
}

// The first shown scroll view under `root` whose content is longer than its view (`anyLength`:
// the first shown one).
engine::ScrollRect* ShownList(engine::Node* root, bool anyLength) {
  if (root == nullptr || !root->activeInHierarchy()) return nullptr;
  if (auto* scroll = root->GetComponent<engine::ScrollRect>(); scroll && scroll->content) {
    const engine::RectTransform* view = engine::RectTransform::Of(scroll->GetNode());
    if (view && (anyLength || scroll->content->rect().height > view->rect().height + 1.0f)) return scroll;
  }
  for (size_t i = 0; i < root->ChildCount(); ++i) {
    if (engine::ScrollRect* found = ShownList(root->GetChild(i), anyLength)) return found;
  }
  return nullptr;
}

// Holds a finger on `node` and moves it up and down, a little every frame, as a player reading
// a list does; each iteration is one frame. Reports the frame-time percentiles.
void DragEveryFrame(benchmark::State& state, GameHarness& g, engine::Node* node) {
  engine::UiSystem& ui = g.GetApp().Host().GetUi();
  const engine::UiFrame f = engine::RectTransform::FrameOf(node);
  const engine::Vector2 centre = f.toScreen.Apply(f.rect.center());
  ui.PointerDown(centre);
  FrameTimes times;
  int frame = 0;
  for (auto _ : state) {
    // 30 frames up, 30 down: 9 px a frame, about 270 px each way.
    const int phase = frame % 60;
    const float y = 9.0f * static_cast<float>(phase < 30 ? phase : 60 - phase);
    ui.PointerMove({centre.x, centre.y - y});
    ++frame;
    times.Begin();
    g.StepFrames(1);
    times.End();
  }
  ui.PointerUp(centre);
  times.Report(state);
  state.counters["nodes"] = static_cast<double>(CountNodes(g.GetEngine()));
}

// A tab open, its first shown long list (else its first shown list) dragged every frame.
void BM_LobbyTabListDragged(benchmark::State& state) {
  auto game = EnterGame();
  GameHarness& g = *game;
  const auto tab = static_cast<eLobbyTabType>(state.range(0));
  LobbyUI::Instance()->SelectTab(tab);
  g.StepSeconds(0.5);
  LobbyTabContentBase* panel = LobbyUI::FindContent(tab);
  engine::ScrollRect* list = panel ? ShownList(panel->GetNode(), false) : nullptr;
  if (list == nullptr && panel != nullptr) list = ShownList(panel->GetNode(), true);
  if (list == nullptr) {
    state.SkipWithError("the tab shows no list");
    return;
  }
  state.SetLabel(list->GetNode()->GetPath());
  DragEveryFrame(state, g, list->GetNode());
}
BENCHMARK(BM_LobbyTabListDragged)
    ->ArgName("tab")
    ->Arg(static_cast<int>(eLobbyTabType::KNIGHTS))
    ->Arg(static_cast<int>(eLobbyTabType::TRAINING))
    ->Arg(static_cast<int>(eLobbyTabType::EQUIP))
    ->Arg(static_cast<int>(eLobbyTabType::RELIC))
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kFrames);

// The weekly ranking's reply with `rows` ranked players (the player among them).
std::string RankingReply(int rows, int32_t uid) {
  std::string list;
  for (int i = 0; i < rows; ++i) {
    const int32_t id = i == rows / 2 ? uid : 900000 + i;
    if (!list.empty()) list += ',';
    list += "{\"uid\":" + std::to_string(id) + ",\"rank\":" + std::to_string(i + 1) + ",\"nickName\":\"Player" +
            std::to_string(i + 1) + "\",\"score\":" + std::to_string(500000 - i * 37) + ",\"data\":{\"lv\":12}}";
  }
  return "{\"code\":200,\"msg\":\"\",\"data\":{\"myInfo\":{\"uid\":" + std::to_string(uid) + ",\"rank\":" +
         std::to_string(rows / 2 + 1) + ",\"nickName\":\"Bench\",\"score\":1000,\"data\":{\"lv\":12}}," +
         "\"weekNumber\":1,\"totalUserCount\":" + std::to_string(rows) + ",\"rankings\":[" + list + "]}}";
}

// The ranking popup open over the game scene with a 1,000-row answer drawn.
std::unique_ptr<GameHarness> RankingOpen(benchmark::State& state) {
  auto game = EnterGame();
  GameHarness& g = *game;
  const UserData* user = DataManager::User();
  g.Server().InjectFault("rankings/weekly", devserver::Fault::RawBody(RankingReply(1000, user ? user->uid : 0)));
  PopupManager::Show(ePopupType::Ranking);
  if (!g.StepUntil([&] { return g.IsActive("Popup/Ranking/MineSlot/Mine"); }, 5)) {
    state.SkipWithError("no ranking answer");
    return nullptr;
  }
  g.StepSeconds(0.5);
  return game;
}

void BM_RankingPopup1000Rows(benchmark::State& state) {
  auto game = RankingOpen(state);
  if (!game) return;
  FrameTimes times;
  for (auto _ : state) {
    times.Begin();
    game->StepFrames(1);
    times.End();
  }
  times.Report(state);
  state.counters["nodes"] = static_cast<double>(CountNodes(game->GetEngine()));
}
BENCHMARK(BM_RankingPopup1000Rows)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);

void BM_RankingPopup1000RowsDragged(benchmark::State& state) {
  auto game = RankingOpen(state);
  if (!game) return;
  DragEveryFrame(state, *game, game->GetEngine().FindByPath(kRankingList));
}
BENCHMARK(BM_RankingPopup1000RowsDragged)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);

// The game scene idle (no tab open): the nodes the lobby keeps.
void BM_GameSceneIdleNodes(benchmark::State& state) {
  auto game = EnterGame();
  for (auto _ : state) game->StepFrames(1);
  state.counters["nodes"] = static_cast<double>(CountNodes(game->GetEngine()));
  engine::Node* lobby = game->GetEngine().FindByPath("Lobby");
  size_t lobbyNodes = 0;
  std::vector<engine::Node*> stack{lobby};
  while (!stack.empty()) {
    engine::Node* n = stack.back();
    stack.pop_back();
    if (n == nullptr) continue;
    ++lobbyNodes;
    for (size_t i = 0; i < n->ChildCount(); ++i) stack.push_back(n->GetChild(i));
  }
  state.counters["lobby_nodes"] = static_cast<double>(lobbyNodes);
}
BENCHMARK(BM_GameSceneIdleNodes)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);

}  // namespace

BENCHMARK_MAIN();
