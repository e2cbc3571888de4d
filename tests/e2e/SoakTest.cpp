// The soak: a new player enters the game scene and the game idles on the stepped clock (battle,
// HUD, periodic checks and saves against the in-process devserver). After a warm-up the live
// tweens, coroutines and delayed calls, the pooled objects and the process's memory must stay
// flat, and nothing may log an error. CI runs a few simulated minutes; TAVRIN_SOAK_MINUTES=600 runs ten hours by hand.
// The run's simulated and real time and its peak memory are printed.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "base/Log.h"
#include "battle/ObjectPoolManager.h"
#include "battle/ObjectPoolTypes.h"
#include "engine/Engine.h"
#include "platform/WebClient.h"
#include "tests/support/GameHarness.h"

namespace {

// Resident memory in KB, from /proc.
long ResidentKb() {
  std::ifstream in("/proc/self/status");
  std::string key;
  while (in >> key) {
    if (key == "VmRSS:") {
      long kb = 0;
      in >> kb;
      return kb;
    }
    in.ignore(1 << 16, '\n');
  }
  return 0;
}

// Objects made by every pool of the game scene so far (a pool makes one only when none rests).
int64_t PooledObjects() {
  const ObjectPoolManager* pools = ObjectPoolManager::Instance();
  if (!pools) return 0;
  int64_t made = 0;
  auto add = [&](const auto& infos) {
    for (const auto& info : infos) {
      if (const Pool* pool = pools->FindPool(ObjectPool::ToName(info.poolType))) made += pool->ObjectsCreated();
    }
  };
  add(pools->poolInfo);
  add(pools->heroPoolInfo);
  add(pools->enemyPoolInfo);
  add(pools->bossPoolInfo);
  add(pools->uiPoolInfo);
  return made;
}

struct Sample {
  size_t tweens = 0;
  size_t coroutines = 0;
  size_t delayed = 0;
  long residentKb = 0;
  int64_t pooled = 0;
};

}  // namespace

TEST(SoakTest, IdlePlayStaysFlatAndQuiet) {
  int minutes = 6;
  if (const char* m = std::getenv("TAVRIN_SOAK_MINUTES"); m && *m) minutes = std::max(4, std::atoi(m));
  const int warmUp = std::max(2, minutes / 6);

  GameHarness game;
  game.Boot();
  const std::string enter =
      "waitfor Title/GuestLogin 60\nwait 1\nclick Title/GuestLogin\nwaitfor Title/Start 60\nwait 1\n"
      "click Title/Start\nwaitfor Popup/NickName/Input 10\nwait 1\nclick Popup/NickName/Input\ntype SoakKnight\n"
      "click Popup/NickName/Confirm\nwait 3\n";
  ASSERT_EQ(game.RunScript(enter), engine::ScriptRunner::State::Finished);
  ASSERT_FALSE(game.IsActive("Title/Start"));

  base::LogCapture log;
  auto& engine = game.GetEngine();
  const auto started = std::chrono::steady_clock::now();
  std::vector<Sample> samples;
  // The battle's counts rise and fall with its phases (walk, fight, chest), so every second is
  // sampled: each half then holds several whole stage loops, and only growth across loops shows.
  for (int minute = 0; minute < minutes; ++minute) {
    for (int second = 0; second < 60; ++second) {
      game.StepSeconds(1.0);
      if (minute + 1 < warmUp) continue;
      samples.push_back(
          {engine.Tweens().Count(), engine.Coroutines().Count(), engine.PendingInvokeCount(), ResidentKb(), PooledObjects()});
    }
    ASSERT_TRUE(game.Settle());
  }
  const double realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("soak: %d simulated minutes in %.1f s real time, peak memory %ld MB, %lld pooled objects\n", minutes,
              realSeconds, usage.ru_maxrss / 1024, static_cast<long long>(samples.empty() ? 0 : samples.back().pooled));

  // Flat: the peaks follow the battle's phases (a skill volley, a chest), so what must not rise is
  // the floor between them: a leak lifts the second half's lowest value above the first half's.
  // Memory: the second half's peak stays within 16 MB of the first's (the allocator's own slack).
  ASSERT_GE(samples.size(), 2u);
  const size_t half = samples.size() / 2;
  auto lowest = [&](auto field, size_t from, size_t to) {
    auto best = field(samples[from]);
    for (size_t i = from; i < to; ++i) best = std::min(best, field(samples[i]));
    return best;
  };
  auto highest = [&](auto field, size_t from, size_t to) {
    decltype(field(samples[0])) best{};
    for (size_t i = from; i < to; ++i) best = std::max(best, field(samples[i]));
    return best;
  };
  auto tweens = [](const Sample& s) { return s.tweens; };
  auto coroutines = [](const Sample& s) { return s.coroutines; };
  auto delayed = [](const Sample& s) { return s.delayed; };
  auto memory = [](const Sample& s) { return s.residentKb; };
  EXPECT_LE(lowest(tweens, half, samples.size()), lowest(tweens, 0, half)) << "live tweens grow";
  EXPECT_LE(lowest(coroutines, half, samples.size()), lowest(coroutines, 0, half)) << "coroutines grow";
  EXPECT_LE(lowest(delayed, half, samples.size()), lowest(delayed, 0, half)) << "delayed calls grow";
  EXPECT_LE(highest(memory, half, samples.size()), highest(memory, 0, half) + 16 * 1024) << "memory grows";
  // The pools: every object the second half needs was made by the end of the first.
  EXPECT_GT(samples.front().pooled, 0);
  EXPECT_EQ(samples.back().pooled, samples[half].pooled) << "the pools keep growing";
  for (const auto& line : log.Lines()) {
    EXPECT_LT(line.level, base::LogLevel::Error) << line.text;
  }
}
