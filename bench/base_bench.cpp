// Base library: decimal arithmetic, conversions to and from float, and the JSON round trip of a save-sized record list.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/Decimal.h"
#include "base/Json.h"

namespace {

using base::Decimal;

// Damage-style arithmetic: a running total of attack * multiplier + bonus.
void DecimalMultiplyAdd(benchmark::State& state) {
  // The operands are parsed before the timed loop, so only the arithmetic is measured. One step
  // adds 1234.5678 * 1.05 + 0.25 = 1296.54619, and 1000 steps end at 1296546.19.
  const Decimal attack = *Decimal::Parse("1234.5678");
  const Decimal multiplier = *Decimal::Parse("1.05");
  const Decimal bonus = *Decimal::Parse("0.25");
  for (auto _ : state) {
    // A fresh total each iteration keeps the operands the same size however many iterations the
    // library decides to run.
    Decimal total;
    for (int i = 0; i < 1000; ++i) total += attack * multiplier + bonus;
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(DecimalMultiplyAdd);

// Full-precision operands: every product must be rounded back to 96 bits.
void DecimalMultiplyAddWide(benchmark::State& state) {
  // Both operands have 28 decimal places, so an exact product would need 56.
  const Decimal a = *Decimal::Parse("1.2345678901234567890123456789");
  const Decimal b = *Decimal::Parse("0.9876543210987654321098765432");
  for (auto _ : state) {
    Decimal total;
    for (int i = 0; i < 1000; ++i) total += a * b;
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(DecimalMultiplyAddWide);

void DecimalDivide(benchmark::State& state) {
  const Decimal a = *Decimal::Parse("1000000");
  // 1000000 / 3 has no finite decimal expansion, so each quotient fills the available precision
  // and is rounded.
  const Decimal b = *Decimal::Parse("3");
  for (auto _ : state) {
    Decimal total;
    for (int i = 0; i < 1000; ++i) total += a / b;
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(DecimalDivide);

// The battle's float rates into decimals and its decimal amounts back (a party's health rate,
// a training line's stat): 1000 of each way per iteration.
void DecimalFloatConversions(benchmark::State& state) {
  std::vector<float> rates;
  // The first term repeats every 40 entries while the second shrinks as i grows, so the repeats
  // still differ: i = 0 gives 0.333, i = 40 gives 1/43 = 0.023.
  for (int i = 0; i < 1000; ++i) rates.push_back(0.05F * static_cast<float>(i % 40) + 1.0F / static_cast<float>(i + 3));
  std::vector<Decimal> amounts;
  for (float r : rates) amounts.push_back(Decimal(int64_t{123456789}) * Decimal::FromFloat(r));
  for (auto _ : state) {
    float sum = 0;
    Decimal total;
    for (size_t i = 0; i < rates.size(); ++i) {
      total += Decimal::FromFloat(rates[i]);
      sum += amounts[i].ToFloat();
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(total);
  }
  // Each pass makes 1000 FromFloat and 1000 ToFloat calls; the two running sums are part of the
  // measured time.
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(DecimalFloatConversions);

// One record with a field of each kind a save holds: 32- and 64-bit integers, a decimal, a flag
// and a string.
struct Row {
  int32_t id = 0;
  int32_t level = 0;
  int64_t count = 0;
  Decimal exp;
  bool owned = false;
  std::string name;

  static const base::FieldTable<Row>& JsonFields() {
    // A function-local static: the table is built on the first call and the same one is returned
    // afterwards.
    static const auto table = base::FieldTable<Row>()
                                  .Add("id", &Row::id)
                                  .Add("level", &Row::level)
                                  .Add("count", &Row::count)
                                  .Add("exp", &Row::exp)
                                  .Add("owned", &Row::owned)
                                  .Add("name", &Row::name);
    return table;
  }
};

std::string RowsText(int n) {
  std::vector<Row> rows(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    Row& r = rows[static_cast<size_t>(i)];
    r.id = 1000 + i;
    r.level = i % 300;
    // The shift stays within 0 to 61, so the value never reaches the sign bit; row 61 holds 2^61
    // and row 62 starts again at 1.
    r.count = int64_t{1} << (i % 62);
    r.exp = *Decimal::Parse("12345.678") * Decimal(i);
    r.owned = i % 2 == 0;
    r.name = "hero_" + std::to_string(i);
  }
  return base::ToJsonText(rows);
}

void JsonRoundTrip(benchmark::State& state) {
  const std::string text = RowsText(1000);
  for (auto _ : state) {
    // The document and the rows are new in each pass, so their allocations are measured too.
    base::Json j;
    base::ParseJson(text, j);
    std::vector<Row> rows;
    base::FromJson(j, rows);
    std::string out = base::WriteJson(base::ToJson(rows));
    benchmark::DoNotOptimize(out);
  }
  // Counts the input text once per pass, although the pass both reads it and writes it out again.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(JsonRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
