// Cost of the Decimal operations every calculation goes through. Each
// iteration runs one operation on the next operand of a fixed mix: small
// integers, everyday fractions and full 28-digit values.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "decimal/decimal.h"

namespace {

using ravix::Decimal;

const std::vector<std::string>& operand_texts() {
  static const std::vector<std::string> texts = {
      "5",
      "300",
      "2.5",
      "0.92",
      "1234567.89",
      "-42.125",
      "3.1415926535897932384626433833",
      "0.3333333333333333333333333333",
      "79228162514264337593543950335",
      "-0.0000000000000000000000000001",
      "1000000.000001",
      "7",
  };
  return texts;
}

const std::vector<Decimal>& operands() {
  static const std::vector<Decimal> values = [] {
    std::vector<Decimal> out;
    for (const auto& t : operand_texts()) out.push_back(*Decimal::parse(t));
    return out;
  }();
  return values;
}

void BM_DecimalParse(benchmark::State& state) {
  const auto& texts = operand_texts();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Decimal::parse(texts[i]));
    i = (i + 1) % texts.size();
  }
}
BENCHMARK(BM_DecimalParse);

void BM_DecimalToString(benchmark::State& state) {
  const auto& values = operands();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(values[i].to_string());
    i = (i + 1) % values.size();
  }
}
BENCHMARK(BM_DecimalToString);

// Pairs every operand with every other, so overflow and rounding paths run
// in their usual share.
template <std::optional<Decimal> (Decimal::*Op)(const Decimal&) const>
void binary_op(benchmark::State& state) {
  const auto& values = operands();
  size_t i = 0, j = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize((values[i].*Op)(values[j]));
    if (++j == values.size()) {
      j = 0;
      i = (i + 1) % values.size();
    }
  }
}

void BM_DecimalAdd(benchmark::State& state) { binary_op<&Decimal::add>(state); }
void BM_DecimalMultiply(benchmark::State& state) { binary_op<&Decimal::mul>(state); }
void BM_DecimalDivide(benchmark::State& state) { binary_op<&Decimal::div>(state); }
BENCHMARK(BM_DecimalAdd);
BENCHMARK(BM_DecimalMultiply);
BENCHMARK(BM_DecimalDivide);

}  // namespace
