#include "eval/decimal_unit.h"

#include "matcher/combinators.h"
#include "matcher/element_matchers.h"
#include "matcher/finder.h"

namespace ravix::eval {

namespace {

constexpr uint32_t kNumber = 1;
constexpr uint32_t kUnit = 2;

}  // namespace

DecimalUnitEvaluator::DecimalUnitEvaluator() {
  using namespace matcher;
  pattern_ = any_of(list(sequence(list(group(kNumber, has_number()), group(kUnit, has_unit()))),
                         sequence(list(group(kUnit, has_unit()), group(kNumber, has_number())))));
}

std::optional<text::ElementList> DecimalUnitEvaluator::eval(const text::ElementList& list, EvalContext&) const {
  std::vector<matcher::Match> found = matcher::find_all_matches(*pattern_, list, 0);
  if (found.empty()) return std::nullopt;
  text::ElementList out = list;
  // Last to first, so that the positions of earlier matches stay valid.
  for (auto it = found.rbegin(); it != found.rend(); ++it) {
    const size_t number_at = it->captures.at(kNumber).front().first;
    const size_t unit_at = it->captures.at(kUnit).front().first;
    text::Value v = out[number_at].value;
    v.set_unit(std::string(*out[unit_at].value.unit()));
    out.replace_with_value(it->start, it->end, std::move(v));
  }
  return out;
}

}  // namespace ravix::eval
