#include "stages/representation_stage.h"

#include "matcher/combinators.h"
#include "matcher/element_matchers.h"
#include "model/repr.h"
#include "op/op_names.h"

namespace ravix::stages {

RepresentationStage::RepresentationStage()
    : matcher_(matcher::sequence(matcher::list(matcher::has_number(), matcher::is_op(op::Op::Convert), matcher::has_repr()))) {}

std::optional<model::ElementList> RepresentationStage::eval(const model::ElementList& list, pipeline::EvalContext&) const {
  std::vector<matcher::Match> found = matcher_->matches(list, 0);
  if (found.empty()) return std::nullopt;
  const matcher::Match& m = found.front();
  // Seconds as a date-time and back are conversions, not notations.
  if (list[m.end - 1].value.repr() > model::Repr::Octal) return std::nullopt;
  // Everything else about the number (its unit, for one) is kept; "decimal"
  // sets Decimal and so undoes an earlier representation.
  model::Value value = list[m.start].value;
  value.set_repr(list[m.end - 1].value.repr());
  model::ElementList out = list;
  out.replace_with_value(m.start, m.end, std::move(value));
  return out;
}

}  // namespace ravix::stages
