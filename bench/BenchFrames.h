#pragma once
// What the frame benchmarks share: the calling thread's CPU time, percentiles of a series of
// frame times, the process's memory, and the states of the stage battle that a frame is
// measured in (a fight against the full wave, or the party's walk).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "battle/BattleController.h"
#include "battle/InGameManager.h"
#include "battle/UnitBase.h"

namespace bench {

// CPU time of the calling thread, in microseconds.
inline double ThreadCpuMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Frame times in microseconds.
class FrameSeries {
 public:
  void Add(double us) { us_.push_back(us); }
  size_t Count() const { return us_.size(); }
  double Percentile(double p) const {
    if (us_.empty()) return 0.0;
    std::vector<double> s = us_;
    std::sort(s.begin(), s.end());
    size_t i = std::min(s.size() - 1, static_cast<size_t>(p * static_cast<double>(s.size() - 1) + 0.5));
    return s[i];
  }
  double Max() const { return us_.empty() ? 0.0 : *std::max_element(us_.begin(), us_.end()); }
  // p50, p90, p99 and max as counters named `prefix`_p50_us and so on.
  void Report(benchmark::State& state, const std::string& prefix) const {
    state.counters[prefix + "_p50_us"] = Percentile(0.5);
    state.counters[prefix + "_p90_us"] = Percentile(0.9);
    state.counters[prefix + "_p99_us"] = Percentile(0.99);
    state.counters[prefix + "_max_us"] = Max();
    state.counters[prefix + "_frames"] = static_cast<double>(Count());
  }

 private:
  std::vector<double> us_;
};

// A field of /proc/self/status in MiB (VmRSS, VmHWM).
inline double StatusMiB(const char* field) {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (f == nullptr) return 0.0;
  char line[256];
  double kib = 0.0;
  const size_t n = std::strlen(field);
  while (std::fgets(line, sizeof line, f) != nullptr) {
    if (std::strncmp(line, field, n) == 0 && line[n] == ':') {
      kib = std::atof(line + n + 1);
      break;
    }
  }
  std::fclose(f);
  return kib / 1024.0;
}

// Bytes of the heap in use, in MiB.
inline double HeapMiB() {
  struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

// Live enemies of the battle.
inline int LiveEnemies(const BattleController& b) {
  int n = 0;
  for (const auto& ref : b.listBattleUnit) {
    const UnitBase* u = ref.Get();
    if (u != nullptr && u->Team() == eUnitTeam::Enemy && u->hp > base::Decimal::Zero()) ++n;
  }
  return n;
}

// The battle fights the whole wave it spawned.
inline bool FightsFullWave() {
  BattleController* b = InGameManager::Battle();
  return b != nullptr && b->State() == eBattleState::Battle && b->enemySpawnCount > 0 &&
         LiveEnemies(*b) >= b->enemySpawnCount;
}

// The party walks to the next wave.
inline bool Walks() {
  BattleController* b = InGameManager::Battle();
  return b != nullptr && b->State() == eBattleState::Move;
}

// Keeps the wave and the party alive: the enemies and the party are healed before each frame,
// so every frame of the fight has the full wave on the field.
inline void KeepWaveAlive() {
  BattleController* b = InGameManager::Battle();
  if (b == nullptr) return;
  for (const auto& ref : b->listBattleUnit) {
    UnitBase* u = ref.Get();
    if (u != nullptr && u->Team() == eUnitTeam::Enemy && u->hp > base::Decimal::Zero()) u->hp = u->maxHp;
  }
  b->hp = b->maxHp;
}

// Runs the benchmark's iterations as frames of one kind: `step` is one frame; frames stepped
// while `wanted` is false go untimed (at most `maxSkipped` in a row, then the run fails). The
// iteration time is the wanted frame's CPU time (use with UseManualTime).
template <class Step, class Wanted>
void RunFramesIn(benchmark::State& state, Step&& step, Wanted&& wanted, FrameSeries& series,
                 int maxSkipped = 30 * 120) {
  for (auto _ : state) {
    int skipped = 0;
    while (!wanted()) {
      step();
      if (++skipped > maxSkipped) {
        state.SkipWithError("the battle never reached the measured state");
        return;
      }
    }
    const double start = ThreadCpuMicros();
    step();
    const double us = ThreadCpuMicros() - start;
    series.Add(us);
    state.SetIterationTime(us / 1e6);
  }
}

}  // namespace bench
