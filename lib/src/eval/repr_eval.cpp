#include "eval/repr_eval.h"

#include "matcher/combinators.h"
#include "matcher/element_matchers.h"

namespace ravix::eval {

ReprConverterEval::ReprConverterEval()
    : matcher_(matcher::sequence(matcher::list(matcher::has_number(), matcher::is_op("in"), matcher::has_repr()))) {}

std::optional<text::ElementList> ReprConverterEval::eval(const text::ElementList& list, EvalContext&) const {
  std::vector<matcher::Match> found = matcher_->matches(list, 0);
  if (found.empty()) return std::nullopt;
  const matcher::Match& m = found.front();
  // Everything else about the number (its unit, for one) is kept; "decimal"
  // sets code 0 and so undoes an earlier representation.
  text::Value value = list[m.start].value;
  value.put(text::AttrKey::Repr, list[m.end - 1].value.repr());
  text::ElementList out = list;
  out.replace_with_value(m.start, m.end, std::move(value));
  return out;
}

}  // namespace ravix::eval
