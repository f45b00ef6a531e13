// Computes the benchmark corpus in a warm process, for instruction counts:
//   valgrind --tool=callgrind --toggle-collect='compute_corpus*' corpus_instructions
// Instruction counts do not move with the load of a shared host the way
// times do, so they are the figure to compare two versions of the code by.
// The first pass warms the per-thread storage and the lazily built tables;
// the counted passes are the ones a long-running host pays.

#include <cstdio>
#include <vector>

#include "corpus.h"
#include "ravix/calculator.h"

namespace {

// Not inlined, so that callgrind can count exactly the calls below it.
[[gnu::noinline]] size_t compute_corpus(const ravix::Calculator& calc,
                                        const std::vector<ravix::ComputeRequest>& requests) {
  size_t answered = 0;
  for (const ravix::ComputeRequest& r : requests) {
    std::vector<ravix::LineResult> results = calc.compute(r);
    if (!results.empty() && results.back().result) ++answered;
  }
  return answered;
}

}  // namespace

int main() {
  ravix::Calculator calc(ravix::CalcConfig{});
  calc.apply_rates(ravix::bench::kBenchRates);
  std::vector<ravix::ComputeRequest> requests;
  for (const auto& entry : ravix::bench::kCorpus) {
    requests.push_back(ravix::ComputeRequest{ravix::bench::lines_of(entry.text), 2});
  }
  compute_corpus(calc, requests);
  constexpr int kPasses = 10;
  size_t answered = 0;
  for (int i = 0; i < kPasses; ++i) answered += compute_corpus(calc, requests);
  std::printf("%zu of %zu lines answered over %d passes\n", answered,
              requests.size() * kPasses, kPasses);
  return 0;
}
