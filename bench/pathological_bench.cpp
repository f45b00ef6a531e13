// Hostile lines of up to 64 KiB through Calculator::compute: every one must be
// answered in well under a second and without exhausting the stack.

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "ravix/calculator.h"

namespace {

// Builds `piece` repeated `n` times, so repeat("1+", 3) gives "1+1+1+"; reserving first spares the
// 20000-fold repeats any reallocation.
std::string repeat(std::string_view piece, size_t n) {
  std::string s;
  s.reserve(piece.size() * n);
  for (size_t i = 0; i < n; ++i) s += piece;
  return s;
}

// nested(2) gives "((1))": `depth` opening parentheses, the digit, then as many closing ones.
std::string nested(size_t depth) { return repeat("(", depth) + "1" + repeat(")", depth); }

const std::vector<std::pair<std::string, std::string>>& lines() {
  // Built on first use and kept; each pair is a benchmark name and the line it computes.
  static const std::vector<std::pair<std::string, std::string>> all = {
      {"operators_20000", repeat("1+", 20000) + "1"},
      {"parentheses_5000", nested(5000)},
      {"parentheses_999", nested(999)},
      {"parentheses_unbalanced_16000", repeat("(", 16000) + "1"},
      {"unknown_words_8000", repeat("foo ", 8000)},
      {"quantities_5000", repeat("1 m ", 5000)},
      {"digits_5000", repeat("9", 5000)},
      {"assignments_8000", repeat("a = ", 8000) + "1"},
      {"units_16000", repeat("m ", 16000)},
      {"unit_words_6000", repeat("km in ", 6000)},
  };
  return all;
}

void compute_line(benchmark::State& state, const std::string& line) {
  // Static, so one calculator serves every pathological benchmark and is built outside the timed
  // loops.
  static const ravix::Calculator calc{ravix::CalcConfig{}};
  const ravix::ComputeRequest request{{line}, std::nullopt};
  for (auto _ : state) benchmark::DoNotOptimize(calc.compute(request));
  // Bytes are the line's length per iteration, so results compare across lines of different sizes.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * line.size()));
}

// Registration runs during static initialization, so every line is registered before the benchmark
// main starts.
const bool registered = [] {
  for (const auto& [name, line] : lines())
    benchmark::RegisterBenchmark(("Pathological/" + name).c_str(), compute_line, line)
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
