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

// The console report, plus the mean real time per run of each benchmark for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (!run.error_occurred && run.iterations > 0) times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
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

  auto plain = reporter.times.find("PlainParse");
  auto load = reporter.times.find("SpecLoad");
  if (plain != reporter.times.end() && load != reporter.times.end() && plain->second > 0) {
    std::printf("spec load / plain parse = %.2f (goal: at most 1.50)\n", load->second / plain->second);
  }
  return 0;
}
