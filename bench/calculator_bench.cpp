// What a host pays for the calculator: building one (the full vocabulary and
// unit catalogue), and computing each expression of the shared corpus and long
// lines with a built one.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "corpus.h"
#include "ravix/calculator.h"

namespace {

using ravix::Calculator;
using ravix::ComputeRequest;
using ravix::bench::kCorpus;
using ravix::bench::lines_of;


// One calculator for every compute benchmark: building it is measured apart.
const Calculator& shared_calculator() {
  static const std::unique_ptr<Calculator> calc = [] {
    auto c = std::make_unique<Calculator>(ravix::CalcConfig{});
    c->apply_rates(ravix::bench::kBenchRates);
    return c;
  }();
  return *calc;
}

void BM_CalculatorConstruct(benchmark::State& state) {
  for (auto _ : state) {
    Calculator calc(ravix::CalcConfig{});
    benchmark::DoNotOptimize(&calc);
  }
}
BENCHMARK(BM_CalculatorConstruct)->Unit(benchmark::kMicrosecond);

void compute_request(benchmark::State& state, const ComputeRequest& request) {
  const Calculator& calc = shared_calculator();
  // A corpus line that has no answer would time the error path instead of
  // the feature it stands for.
  std::vector<ravix::LineResult> first = calc.compute(request);
  if (first.empty() || !first.back().result) {
    state.SkipWithError("the expression has no answer");
    return;
  }
  for (auto _ : state) {
    std::vector<ravix::LineResult> results = calc.compute(request);
    benchmark::DoNotOptimize(results.data());
  }
  state.SetItemsProcessed(state.iterations());
}

// All corpus expressions one after the other: the library's throughput figure.
void BM_ComputeCorpus(benchmark::State& state) {
  const Calculator& calc = shared_calculator();
  std::vector<ComputeRequest> requests;
  for (const auto& entry : kCorpus) requests.push_back(ComputeRequest{lines_of(entry.text), 2});
  for (auto _ : state) {
    for (const ComputeRequest& r : requests) {
      std::vector<ravix::LineResult> results = calc.compute(r);
      benchmark::DoNotOptimize(results.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(requests.size()));
}
BENCHMARK(BM_ComputeCorpus)->Unit(benchmark::kMicrosecond);

// A line of about `bytes` bytes: `unit` repeated, then `tail`.
std::string long_line(size_t bytes, std::string_view unit, std::string_view tail) {
  std::string line;
  while (line.size() + unit.size() + tail.size() <= bytes) line += unit;
  line += tail;
  return line;
}

// One long chain of operators. Each operator is one more level of evaluation
// and the pipeline caps the depth, so a 16 KiB chain answers "error" and only
// the 1 KiB one is timed.
void BM_ComputeLongArithmetic(benchmark::State& state) {
  // Every repetition joined by an operator: "6 12" side by side is no number.
  compute_request(state, ComputeRequest{{long_line(static_cast<size_t>(state.range(0)), "12 + 34 * 5 - 6 + ", "1")}, 2});
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ComputeLongArithmetic)->Arg(1024)->Unit(benchmark::kMicrosecond);

// Unknown words around one conversion: what pasted prose costs.
void BM_ComputeLongProse(benchmark::State& state) {
  compute_request(state, ComputeRequest{{long_line(static_cast<size_t>(state.range(0)),
                                                   "lorem ipsum dolor sit amet consectetur adipiscing elit ",
                                                   "5 km + 300 m in miles")},
                                        2});
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ComputeLongProse)->Arg(1024)->Arg(16 * 1024)->Unit(benchmark::kMicrosecond);

// One benchmark per corpus expression, named after its family, so that a
// regression points at a feature.
const bool kRegistered = [] {
  for (size_t i = 0; i < kCorpus.size(); ++i) {
    const auto& entry = kCorpus[i];
    std::string name = "BM_Compute/" + std::string(entry.family) + "/" + std::to_string(i);
    ComputeRequest request{lines_of(entry.text), 2};
    benchmark::RegisterBenchmark(name.c_str(), [request](benchmark::State& state) {
      compute_request(state, request);
    })->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace
