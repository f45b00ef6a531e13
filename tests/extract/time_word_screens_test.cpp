// The twelve-hour time and written date extractors search a line only when
// a cheap look at its bytes says their pattern may match there. A screen
// that says no where the pattern matches would lose a date: on random lines
// of the pieces the patterns are made of, each extractor finds exactly what
// its pattern finds.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "extract/twelve_hour_time_extractor.h"
#include "extract/written_date_extractor.h"
#include "pipeline/eval_context.h"
#include "pipeline/list_evaluator.h"
#include "text/regex.h"
// After the model's headers, which name the date library's namespace.
#include "date/twelve_hour_time.h"
#include "date/written_date.h"

namespace ravix::extract {
namespace {

std::vector<std::string> found_by(const pipeline::Evaluator& ex, const std::string& line) {
  pipeline::ListEvaluator none;
  pipeline::EvalContext ctx(none);
  std::vector<std::string> out;
  std::optional<model::ElementList> found = ex.eval(model::ElementList({model::Element::from_text(line)}), ctx);
  if (found)
    for (const model::Element& e : *found) out.emplace_back(e.attr_text.range().as_str());
  return out;
}

std::vector<std::string> found_by(const text::Regex& pattern, const std::string& line) {
  std::vector<std::string> out;
  for (const text::Regex::Match& m : pattern.find_all(line)) out.push_back(line.substr(m.start, m.len));
  return out;
}

void hold_to_pattern(const pipeline::Evaluator& ex, const text::Regex& pattern, const std::vector<std::string>& pieces) {
  std::mt19937 rng(20261214);
  size_t matched = 0;
  for (int round = 0; round < 4000; ++round) {
    std::string line;
    for (size_t n = 1 + rng() % 7; n > 0; --n) line += pieces[rng() % pieces.size()];
    const std::vector<std::string> expected = found_by(pattern, line);
    matched += !expected.empty();
    ASSERT_EQ(found_by(ex, line), expected) << line;
  }
  EXPECT_GT(matched, 100u);  // the pieces do make matches
}

TEST(TimeWordScreensTest, TwelveHourTimesAsThePatternFindsThem) {
  TwelveHourTimeExtractor ex;
  const text::Regex pattern(date::twelve_hour_time_pattern());
  hold_to_pattern(ex, pattern,
                  {"1", "9", "12", ":30", ":\u0663\u0660", " ", "am", "PM", "a.m.", "p.m.", "Am", "ap", "noon",
                   "Midnight", "x", ".", "apples"});
}

TEST(TimeWordScreensTest, WrittenDatesAsThePatternFindsThem) {
  WrittenDateExtractor ex;
  const text::Regex pattern(date::written_date_pattern());
  hold_to_pattern(ex, pattern,
                  {"March", "Mar 3", "Sept", "Sep 15", "15 May", " 2 Dec", "MAR", "Ma", "USD", " ", ", ", "15", "2024",
                   "3", " 14:30", "x", "."});
}

}  // namespace
}  // namespace ravix::extract
