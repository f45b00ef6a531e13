// Library throughput next to libqalculate's: the corpus expressions that have
// a libqalculate spelling, computed by both libraries in the same process, in
// alternating rounds so that the machine's noise falls on both alike.
//   qalc_compare [ROUNDS]
// Prints expressions per second of each and their ratio.

#include <libqalculate/qalculate.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "corpus.h"
#include "ravix/calculator.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Pair {
  std::vector<std::string> ravix_lines;
  std::vector<std::string> qalc_lines;
};

using ravix::bench::lines_of;


// Seconds one pass over every pair takes with `run`, repeated `reps` times.
template <typename Run>
double seconds_for(const std::vector<Pair>& pairs, int reps, Run&& run) {
  const auto start = Clock::now();
  for (int r = 0; r < reps; ++r)
    for (const Pair& p : pairs) run(p);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;

  ravix::Calculator ravix_calc(ravix::CalcConfig{});
  ravix_calc.apply_rates(ravix::bench::kBenchRates);

  // libqalculate with its definitions but no exchange rates: nothing in the
  // shared part of the corpus needs them, and loading them reads the network
  // or a cache that differs between machines.
  // Never deleted: libqalculate's own teardown crashes on this version, and
  // the process ends right after the figures anyway.
  ::Calculator* qalc = new ::Calculator();
  qalc->loadGlobalDefinitions();
  qalc->setExchangeRatesWarningEnabled(false);
  EvaluationOptions eo;
  PrintOptions po;

  std::vector<Pair> pairs;
  for (const auto& entry : ravix::bench::kCorpus) {
    if (entry.qalc.empty()) continue;
    pairs.push_back({lines_of(entry.text), lines_of(entry.qalc)});
  }

  auto run_ravix = [&](const Pair& p) {
    return ravix_calc.compute(ravix::ComputeRequest{p.ravix_lines, 2});
  };
  auto run_qalc = [&](const Pair& p) {
    std::string last;
    for (const std::string& line : p.qalc_lines) last = qalc->calculateAndPrint(line, 10000, eo, po);
    return last;
  };

  // Both answers once, so a reader can see that the two compute the same.
  for (const Pair& p : pairs) {
    auto ours = run_ravix(p);
    std::string theirs = run_qalc(p);
    std::printf("%-36s %-18s | %s\n", p.ravix_lines.back().c_str(),
                ours.empty() || !ours.back().result ? "(none)" : ours.back().result->c_str(), theirs.c_str());
  }

  // Enough repetitions that one timed pass of libqalculate is far above the
  // clock's resolution; ravix repeats more since it is faster.
  constexpr int kQalcReps = 3;
  constexpr int kRavixReps = 30;
  std::vector<double> ravix_rates, qalc_rates;
  for (int r = 0; r < rounds; ++r) {
    const double ours = seconds_for(pairs, kRavixReps, run_ravix);
    const double theirs = seconds_for(pairs, kQalcReps, run_qalc);
    ravix_rates.push_back(static_cast<double>(pairs.size()) * kRavixReps / ours);
    qalc_rates.push_back(static_cast<double>(pairs.size()) * kQalcReps / theirs);
  }
  const double ours = median(ravix_rates);
  const double theirs = median(qalc_rates);
  std::printf("\n%zu shared expressions, median of %d rounds\n", pairs.size(), rounds);
  std::printf("ravix          %12.0f expressions/s\n", ours);
  std::printf("libqalculate   %12.0f expressions/s\n", theirs);
  std::printf("ravix / libqalculate: %.1f x\n", ours / theirs);
  return 0;
}
