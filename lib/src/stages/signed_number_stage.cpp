#include "stages/signed_number_stage.h"

#include "matcher/combinators.h"
#include "matcher/element_matchers.h"
#include "matcher/finder.h"
#include "op/op_names.h"

namespace ravix::stages {

SignedNumberStage::SignedNumberStage()
    : matcher_(matcher::sequence(matcher::list(matcher::any_of(matcher::list(matcher::is_op(std::string(op::names::kMinus)), matcher::is_op(std::string(op::names::kPlus)))),
                                               matcher::has_number()))) {}

std::optional<model::ElementList> SignedNumberStage::eval(const model::ElementList& list, pipeline::EvalContext&) const {
  const std::vector<matcher::Match> found = matcher::find_all_matches(*matcher_, list, 0);
  if (found.empty()) return std::nullopt;
  std::vector<model::RangeValue> signed_numbers;
  signed_numbers.reserve(found.size());
  for (const matcher::Match& m : found) {
    const size_t i = m.start;
    model::Value v = list[i + 1].value;
    if (list[i].value.op() == op::names::kMinus) {
      const Decimal n = *v.number();
      v.set_number(Decimal{}.sub(n).value_or(n.neg()));
    }
    signed_numbers.push_back(model::RangeValue{i, i + 2, std::move(v)});
  }
  model::ElementList out = list;
  out.replace_each_with_value(std::move(signed_numbers));
  return out;
}

}  // namespace ravix::stages
