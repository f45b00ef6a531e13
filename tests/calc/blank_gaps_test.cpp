// The stages that read amounts and units as people write them tell whether
// two elements stand apart by the line's text between them, not by a plain
// element of blanks there: the extraction may leave the blanks between its
// tokens out of the list (nothing after it needs them as elements). Every
// corpus line and every end-to-end table expression is answered the same
// with and without those elements.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../../bench/corpus.h"
#include "calc/assembly.h"
#include "calc/calculator_impl.h"

namespace ravix {
namespace {

// Drops the plain elements that hold nothing but blanks.
class DropBlankGaps final : public pipeline::Evaluator {
 public:
  std::optional<model::ElementList> eval(const model::ElementList& list, pipeline::EvalContext&) const override {
    model::ElementList out;
    for (const model::Element& e : list) {
      const std::string_view t = e.attr_text.range().as_str();
      if (e.value.empty() && !t.empty() && t.find_first_not_of(" \t") == std::string_view::npos) continue;
      out.push(e);
    }
    return out;
  }
  std::string_view name() const override { return "DropBlankGaps"; }
};

std::vector<std::string> entries() {
  std::vector<std::string> out;
  for (const bench::CorpusEntry& e : bench::kCorpus) out.emplace_back(e.text);
  std::ifstream in(std::string(RAVIX_TEST_DATA_DIR) + "/answers/inputs.jsonl");
  for (std::string l; std::getline(in, l);)
    if (!l.empty()) out.push_back(nlohmann::json::parse(l).get<std::string>());
  return out;
}

struct Answer {
  std::optional<std::string> result;
  std::optional<LineError> error;
  std::vector<HighlightSegment> segments;
  std::optional<std::string> exact, unit;
  bool operator==(const Answer&) const = default;
};

std::vector<std::vector<Answer>> answer_all(const std::vector<std::string>& texts, bool blanks) {
  Calculator::Impl impl;
  calc::assemble(CalcConfig{}, impl);
  calc::apply_rates(bench::kBenchRates, impl);
  impl.pinned_clock =
      model::DateTime{model::NaiveDateTime{std::chrono::microseconds{int64_t{1718452800} * 1000000}}, std::nullopt, true};
  if (!blanks) impl.extraction.add(std::make_unique<DropBlankGaps>());
  std::vector<std::vector<Answer>> out;
  for (const std::string& text : texts) {
    pipeline::EvalContext ctx(impl.evaluation, &impl.constants, &impl.rates);
    ctx.set_clock(impl.pinned_clock);
    std::vector<Answer>& answers = out.emplace_back();
    for (const std::string& line : bench::lines_of(text)) {
      LineResult r = impl.compute_line(line, 2, ctx);
      answers.push_back({r.result, r.error, r.segments, r.exact, r.unit});
    }
  }
  return out;
}

TEST(BlankGapsTest, AnswersDoNotDependOnElementsOfBlanks) {
  const std::vector<std::string> texts = entries();
  ASSERT_GT(texts.size(), bench::kCorpus.size());
  const std::vector<std::vector<Answer>> with = answer_all(texts, true);
  const std::vector<std::vector<Answer>> without = answer_all(texts, false);
  ASSERT_EQ(with.size(), without.size());
  size_t answered = 0;
  for (size_t i = 0; i < with.size(); ++i) {
    ASSERT_EQ(with[i].size(), without[i].size()) << texts[i];
    for (size_t j = 0; j < with[i].size(); ++j) {
      EXPECT_EQ(with[i][j].result, without[i][j].result) << texts[i] << " (line " << j + 1 << ")";
      EXPECT_EQ(with[i][j].error, without[i][j].error) << texts[i] << " (line " << j + 1 << ")";
      EXPECT_EQ(with[i][j].exact, without[i][j].exact) << texts[i] << " (line " << j + 1 << ")";
      EXPECT_EQ(with[i][j].unit, without[i][j].unit) << texts[i] << " (line " << j + 1 << ")";
      EXPECT_TRUE(with[i][j].segments == without[i][j].segments) << texts[i] << " (line " << j + 1 << ")";
      answered += with[i][j].result.has_value();
    }
  }
  // Not a comparison of two empty runs.
  EXPECT_GT(answered, texts.size() / 2);
}

}  // namespace
}  // namespace ravix
