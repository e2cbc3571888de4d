// Start-up of a returning player on loopback: from the host's creation (the client wired against
// an in-process devserver, the spec cached, a platform id stored) to the title's start button,
// and on to the game scene. Wall-clock times; the headless clock is stepped frame by frame, so
// the 0.3 s the title waits before loading the game scene is game time and not in the figure.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "data/DataManager.h"
#include "data/Preference.h"
#include "data/records/UserData.h"
#include "engine/Engine.h"
#include "tests/support/GameHarness.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string SpecText() {
  std::ifstream in(std::string(TAVRIN_CONTENT_DIR) + "/spec/tavrinhold-spec-1.json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_TitleToStartAndGame(benchmark::State& state) {
  const std::string spec = SpecText();
  double toStart = 0.0;
  double toGame = 0.0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    GameHarness::Options options;
    options.signIn.playerId = "bench-player";
    options.signIn.delaySeconds = 0.0;
    GameHarness game(options);
    Preference::SavePreference(Pref::SPEC_VERSION, int32_t{1});
    Preference::SavePreference(Pref::SPEC_DATA, spec);
    Preference::SavePreference(Pref::SOCIAL_ID, "bench-player");
    game.Boot();
    if (!game.StepUntil([&] { return game.IsActive("Title/Start"); }, 30.0)) {
      state.SkipWithError("no start button");
      break;
    }
    const auto t1 = Clock::now();
    if (UserData* user = DataManager::User()) user->nickName = "Bench";
    game.StepUntil([&] { return !game.IsActive("Popup/Dim"); }, 2.0);
    game.Click("Title/Start");
    if (!game.StepUntil([&] { return game.GetEngine().ActiveSceneIndex() == 1; }, 5.0)) {
      state.SkipWithError("no game scene");
      break;
    }
    const auto t2 = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    toStart += Ms(t1 - t0);
    toGame += Ms(t2 - t0);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["to_start_ms"] = n > 0 ? toStart / n : 0.0;
  state.counters["to_game_ms"] = n > 0 ? toGame / n : 0.0;
}
BENCHMARK(BM_TitleToStartAndGame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
