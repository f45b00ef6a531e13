/*
 * Multiplies each number that is followed by a scale word by ten to the power the shared
 * ScaleManager gives for that word. The two-element pattern is built once in the constructor. Each
 * eval finds every match, works out each scaled value from the list as given, and swaps all the
 * pairs for their values in one pass over a copy.
 */
#include "stages/scale_stage.h"

#include "matcher/combinators.h"
#include "matcher/element_matchers.h"
#include "matcher/finder.h"

namespace ravix::stages {

namespace {

// The number times 10^exponent; the error value when it leaves the decimal
// range. Without a number or a known scale the value stays as it is.
model::Value scaled(model::Value v, std::optional<std::string_view> scale, const units::ScaleManager& scales) {
  auto n = v.number();
  std::optional<int> exponent = scale ? scales.exponent(*scale) : std::nullopt;
  if (!n || !exponent) return v;
  // With an exponent of 3, 5 becomes 5 times 1000, which is 5000; a power or product beyond the
  // decimal range gives the error value instead of the unscaled number.
  std::optional<Decimal> factor = Decimal::from_int(10).powi(*exponent);
  std::optional<Decimal> r = factor ? n->mul(*factor) : std::nullopt;
  if (!r) return model::Value::error();
  v.set_number(*r);
  return v;
}

}  // namespace

ScaleStage::ScaleStage(std::shared_ptr<const units::ScaleManager> scales) : scales_(std::move(scales)) {
  using namespace matcher;
  pattern_ = sequence(list(has_number(), has_scale()));
}

std::optional<model::ElementList> ScaleStage::eval(const model::ElementList& list, pipeline::EvalContext&) const {
  std::vector<matcher::Match> found = matcher::find_all_matches(*pattern_, list, 0);
  if (found.empty()) return std::nullopt;
  std::vector<model::RangeValue> scaled_numbers;
  scaled_numbers.reserve(found.size());
  for (const matcher::Match& m : found) {
    const size_t s = m.start;
    scaled_numbers.push_back(model::RangeValue{s, m.end, scaled(list[s].value, list[s + 1].value.scale(), *scales_)});
  }
  model::ElementList out = list;
  out.replace_each_with_value(std::move(scaled_numbers));
  return out;
}

}  // namespace ravix::stages
