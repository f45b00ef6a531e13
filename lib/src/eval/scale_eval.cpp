#include "eval/scale_eval.h"

#include "matcher/combinators.h"
#include "matcher/element_matchers.h"
#include "matcher/finder.h"

namespace ravix::eval {

namespace {

// The number times 10^exponent; the error value when it leaves the decimal
// range. Without a number or a known scale the value stays as it is.
text::Value scaled(text::Value v, std::optional<std::string_view> scale, const units::ScaleManager& scales) {
  auto n = v.number();
  std::optional<int> exponent = scale ? scales.exponent(*scale) : std::nullopt;
  if (!n || !exponent) return v;
  std::optional<Decimal> factor = Decimal::from_int(10).powi(*exponent);
  std::optional<Decimal> r = factor ? n->mul(*factor) : std::nullopt;
  if (!r) return text::Value::error();
  v.set_number(*r);
  return v;
}

}  // namespace

ScaleEvaluator::ScaleEvaluator(std::shared_ptr<const units::ScaleManager> scales) : scales_(std::move(scales)) {
  using namespace matcher;
  pattern_ = sequence(list(has_number(), has_scale()));
}

std::optional<text::ElementList> ScaleEvaluator::eval(const text::ElementList& list, EvalContext&) const {
  std::vector<matcher::Match> found = matcher::find_all_matches(*pattern_, list, 0);
  if (found.empty()) return std::nullopt;
  text::ElementList out = list;
  for (auto it = found.rbegin(); it != found.rend(); ++it) {
    const size_t s = it->start;
    text::Value v = scaled(out[s].value, out[s + 1].value.scale(), *scales_);
    out.replace_with_value(s, it->end, std::move(v));
  }
  return out;
}

}  // namespace ravix::eval
