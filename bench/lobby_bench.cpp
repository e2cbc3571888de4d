// The lobby's lists under a player's finger, each from a fresh game scene (a new guest past the
// tutorial, the stage battle running, HUD and lobby on): a tab open with its list dragged every
// frame, and the ranking popup open with 1,000 rows, idle and dragged. Every iteration is one
// whole game frame; the counters give the frame-time percentiles (microseconds) and the nodes
// of the scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

// The first shown scroll view under `root` whose content is longer than its view.
engine::ScrollRect* LongList(engine::Node* root) {
  if (root == nullptr || !root->activeInHierarchy()) return nullptr;
  if (auto* scroll = root->GetComponent<engine::ScrollRect>(); scroll && scroll->content) {
    const engine::RectTransform* view = engine::RectTransform::Of(scroll->GetNode());
    if (view && scroll->content->rect().height > view->rect().height + 1.0f) return scroll;
  }
  for (size_t i = 0; i < root->ChildCount(); ++i) {
    if (engine::ScrollRect* found = LongList(root->GetChild(i))) return found;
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
  std::vector<double> us;
  us.reserve(kFrames);
  int frame = 0;
  for (auto _ : state) {
    // 30 frames up, 30 down: 9 px a frame, about 270 px each way.
    const int phase = frame % 60;
    const float y = 9.0f * static_cast<float>(phase < 30 ? phase : 60 - phase);
    ui.PointerMove({centre.x, centre.y - y});
    ++frame;
    const auto t0 = Clock::now();
    g.StepFrames(1);
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
  }
  ui.PointerUp(centre);
  std::sort(us.begin(), us.end());
  auto at = [&](double q) { return us.empty() ? 0.0 : us[static_cast<size_t>(q * static_cast<double>(us.size() - 1))]; };
  state.counters["p50_us"] = at(0.50);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = us.empty() ? 0.0 : us.back();
  state.counters["nodes"] = static_cast<double>(CountNodes(g.GetEngine()));
}

// A tab open, its longest shown list dragged every frame.
void BM_LobbyTabListDragged(benchmark::State& state) {
  auto game = EnterGame();
  GameHarness& g = *game;
  const auto tab = static_cast<eLobbyTabType>(state.range(0));
  LobbyUI::Instance()->SelectTab(tab);
  g.StepSeconds(0.5);
  LobbyTabContentBase* panel = LobbyUI::FindContent(tab);
  engine::ScrollRect* list = panel ? LongList(panel->GetNode()) : nullptr;
  if (list == nullptr) {
    state.SkipWithError("the tab shows no long list");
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
  std::vector<double> us;
  us.reserve(kFrames);
  for (auto _ : state) {
    const auto t0 = Clock::now();
    game->StepFrames(1);
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
  }
  std::sort(us.begin(), us.end());
  state.counters["p50_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[static_cast<size_t>(0.99 * static_cast<double>(us.size() - 1))];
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
