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
  text::ElementList out = list;
  // From the last match back, so replacing one keeps the positions of the others.
  for (auto m = found.rbegin(); m != found.rend(); ++m) {
    const size_t i = m->start;
    text::Value v = list[i + 1].value;
    if (list[i].value.op() == "-") {
      const Decimal n = *v.number();
      v.set_number(Decimal{}.sub(n).value_or(n.neg()));
    }
    out.replace_with_value(i, i + 2, std::move(v));
  }
  return out;
}

}  // namespace ravix::eval
