// The evaluation pipeline skips a stage on a list that lacks the attributes
// the stage declares it needs. A wrong declaration would silently skip a
// stage where it applies: the benchmark corpus must be answered the same
// with the declarations honoured and with every stage run on every list.
// The same holds the stages an operand's run passes over (those that
// declare they cannot change a part of a list they have read whole, those
// of whole lines only, and those that need more elements than it has).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../bench/corpus.h"
#include "calc/assembly.h"
#include "calc/calculator_impl.h"

namespace ravix {
namespace {

struct Answer {
  std::optional<std::string> result;
  std::optional<LineError> error;
  bool operator==(const Answer&) const = default;
};

std::vector<std::vector<Answer>> answer_corpus(bool honour_needs) {
  Calculator::Impl impl;
  calc::assemble(CalcConfig{}, impl);
  calc::apply_rates(bench::kBenchRates, impl);
  impl.extraction.set_honour_needs(honour_needs);
  impl.evaluation.set_honour_needs(honour_needs);
  std::vector<std::vector<Answer>> out;
  for (const bench::CorpusEntry& entry : bench::kCorpus) {
    // Lines of one entry share their variables, as in one request.
    pipeline::EvalContext ctx(impl.evaluation, &impl.constants, &impl.rates);
    std::vector<Answer>& answers = out.emplace_back();
    for (const std::string& line : bench::lines_of(entry.text)) {
      LineResult r = impl.compute_line(line, 2, ctx);
      answers.push_back({r.result, r.error});
    }
  }
  return out;
}

TEST(StageNeedsTest, SkippingByDeclaredNeedsChangesNoAnswer) {
  const std::vector<std::vector<Answer>> honoured = answer_corpus(true);
  const std::vector<std::vector<Answer>> everything = answer_corpus(false);
  ASSERT_EQ(honoured.size(), everything.size());
  size_t answered = 0;
  for (size_t i = 0; i < honoured.size(); ++i) {
    const std::string_view text = bench::kCorpus[i].text;
    ASSERT_EQ(honoured[i].size(), everything[i].size()) << text;
    for (size_t j = 0; j < honoured[i].size(); ++j) {
      EXPECT_EQ(honoured[i][j].result, everything[i][j].result) << text << " (line " << j + 1 << ")";
      EXPECT_EQ(honoured[i][j].error, everything[i][j].error) << text << " (line " << j + 1 << ")";
      answered += honoured[i][j].result.has_value();
    }
  }
  // Not a comparison of two empty runs: the corpus is answered.
  EXPECT_GT(answered, honoured.size() / 2);
}

}  // namespace
}  // namespace ravix
