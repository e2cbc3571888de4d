// The HUD and the lobby over the stage battle: the game-scene frame with everything idle (no tab
// open), the same frame with the HUD and the lobby switched off (the battle's own frame), a frame
// with a tab panel open, and a kill's lobby refresh (the top bar and the lobby frame).
#include <benchmark/benchmark.h>

#include <memory>

#include "battle/InGameManager.h"
#include "data/DataManager.h"
#include "data/records/UserData.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "screen/lobby/LobbyTop.h"
#include "screen/lobby/LobbyUI.h"
#include "tests/support/GameHarness.h"

namespace {

// A new guest in the game scene with the stage battle running; made once for every benchmark.
GameHarness* Game() {
  static std::unique_ptr<GameHarness> game;
  if (game) return game.get();
  game = std::make_unique<GameHarness>();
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
  g.StepSeconds(5);
  return game.get();
}

void SetOverlays(GameHarness& g, bool on) {
  for (const char* root : {"Hud", "Lobby"}) {
    if (engine::Node* n = g.GetEngine().FindByPath(root)) n->SetActive(on);
  }
}

void BM_GameFrameHudIdle(benchmark::State& state) {
  GameHarness& g = *Game();
  SetOverlays(g, true);
  for (auto _ : state) g.StepFrames(1);
}
BENCHMARK(BM_GameFrameHudIdle)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_GameFrameBattleOnly(benchmark::State& state) {
  GameHarness& g = *Game();
  SetOverlays(g, false);
  for (auto _ : state) g.StepFrames(1);
  SetOverlays(g, true);
}
BENCHMARK(BM_GameFrameBattleOnly)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_GameFrameTabOpen(benchmark::State& state) {
  GameHarness& g = *Game();
  SetOverlays(g, true);
  LobbyUI::Instance()->SelectTab(eLobbyTabType::KNIGHTS);
  g.StepSeconds(0.5);
  for (auto _ : state) g.StepFrames(1);
  LobbyUI::Instance()->SelectTab(eLobbyTabType::None);
  g.StepSeconds(0.5);
}
BENCHMARK(BM_GameFrameTabOpen)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_KillLobbyRefresh(benchmark::State& state) {
  GameHarness& g = *Game();
  SetOverlays(g, true);
  for (auto _ : state) {
    LobbyUI::Top()->Refresh();
    LobbyUI::Instance()->Refresh();
  }
}
BENCHMARK(BM_KillLobbyRefresh)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
