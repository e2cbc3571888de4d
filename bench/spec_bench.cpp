// Loading the sample spec (parse, all tables, indexes) against a plain parse of the same text.
//   build/bench_spec_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/SpecDataManager.h"
#include "tests/support/ContentFiles.h"

namespace {

std::string specText;

void BM_PlainParse(benchmark::State& state) {
  for (auto _ : state) {
    nlohmann::json j = nlohmann::json::parse(specText);
    benchmark::DoNotOptimize(j);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(specText.size()));
}

void BM_SpecLoad(benchmark::State& state) {
  for (auto _ : state) {
    SpecDataManager spec;
    if (!spec.Load(specText)) {
      state.SkipWithError("the sample spec does not load");
      break;
    }
    benchmark::DoNotOptimize(spec);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(specText.size()));
}

// The console report, plus the mean real time per run of each benchmark for the ratio: the
// "mean" aggregate when the runs are repeated, else the mean of the runs themselves.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred || run.iterations <= 0) continue;
      const std::string name = run.run_name.function_name;
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name == "mean") means[name] = run.GetAdjustedRealTime();
      } else {
        sums[name] += run.GetAdjustedRealTime();
        counts[name] += 1;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // The mean real time of `name`, or 0 when it did not run.
  double Time(const std::string& name) const {
    if (auto m = means.find(name); m != means.end()) return m->second;
    auto s = sums.find(name);
    auto c = counts.find(name);
    return s != sums.end() && c != counts.end() && c->second > 0 ? s->second / c->second : 0.0;
  }

 private:
  std::map<std::string, double> means;
  std::map<std::string, double> sums;
  std::map<std::string, int> counts;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  auto path = ContentFiles::SpecFile();
  auto text = path ? ContentFiles::ReadText(*path) : std::nullopt;
  if (!text) {
    std::printf("spec_bench: no sample spec at %s/spec/tavrinhold-spec-<N>.json; nothing to measure\n",
                TAVRIN_CONTENT_DIR);
    return 0;
  }
  specText = std::move(*text);
  std::printf("spec_bench: %s, %zu bytes\n", path->string().c_str(), specText.size());

  benchmark::RegisterBenchmark("PlainParse", BM_PlainParse)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("SpecLoad", BM_SpecLoad)->Unit(benchmark::kMillisecond);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const double plain = reporter.Time("PlainParse");
  const double load = reporter.Time("SpecLoad");
  if (plain > 0 && load > 0) {
    std::printf("spec load / plain parse = %.2f (goal: at most 1.50)\n", load / plain);
  }
  return 0;
}
