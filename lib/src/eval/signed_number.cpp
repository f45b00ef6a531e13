/*
 * Finds each "-" or "+" operator directly followed by a number and replaces the pair with the
 * number, negated for "-". All pairs are found on the original list and replaced in a single call,
 * so the match positions stay valid.
 */
#include "eval/signed_number.h"

#include "matcher/combinators.h"
#include "matcher/element_matchers.h"
#include "matcher/finder.h"

namespace ravix::eval {

SignedNumberEval::SignedNumberEval()
    : matcher_(matcher::sequence(matcher::list(matcher::any_of(matcher::list(matcher::is_op("-"), matcher::is_op("+"))),
                                               matcher::has_number()))) {}

std::optional<text::ElementList> SignedNumberEval::eval(const text::ElementList& list, EvalContext&) const {
  const std::vector<matcher::Match> found = matcher::find_all_matches(*matcher_, list, 0);
  if (found.empty()) return std::nullopt;
  std::vector<text::RangeValue> signed_numbers;
  signed_numbers.reserve(found.size());
  for (const matcher::Match& m : found) {
    const size_t i = m.start;
    // The whole value is copied, so the number's unit and other attributes survive; "+" changes
    // nothing else.
    text::Value v = list[i + 1].value;
    if (list[i].value.op() == "-") {
      const Decimal n = *v.number();
      // Negation is 0 minus n; when that subtraction yields nothing, n.neg() is used instead.
      v.set_number(Decimal{}.sub(n).value_or(n.neg()));
    }
    signed_numbers.push_back(text::RangeValue{i, i + 2, std::move(v)});
  }
  text::ElementList out = list;
  out.replace_each_with_value(std::move(signed_numbers));
  return out;
}

}  // namespace ravix::eval
