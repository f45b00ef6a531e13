#include "stages/signed_number_stage.h"

#include "matcher/combinators.h"
#include "matcher/element_matchers.h"
#include "matcher/finder.h"
#include "op/op_names.h"

namespace ravix::stages {

SignedNumberStage::SignedNumberStage()
    : matcher_(matcher::sequence(matcher::list(matcher::any_of(matcher::list(matcher::is_op(op::Op::Minus), matcher::is_op(op::Op::Plus))),
                                               matcher::has_number()))) {}

std::optional<model::ElementList> SignedNumberStage::eval(const model::ElementList& list, pipeline::EvalContext&) const {
  const std::vector<matcher::Match> found = matcher::find_all_matches(*matcher_, list, 0);
  if (found.empty()) return std::nullopt;
  std::vector<model::RangeValue> signed_numbers;
  signed_numbers.reserve(found.size());
  auto is_sign = [&](size_t k) {
    const auto op = list[k].value.op();
    return op == op::Op::Minus || op == op::Op::Plus;
  };
  size_t taken = 0;  // elements before this are part of an earlier match
  for (const matcher::Match& m : found) {
    // Signs in a row before the number all apply: "--2" is 2.
    size_t i = m.start;
    while (i > taken && is_sign(i - 1)) --i;
    model::Value v = list[m.start + 1].value;
    for (size_t k = i; k <= m.start; ++k) {
      if (list[k].value.op() != op::Op::Minus) continue;
      const Decimal n = *v.number();
      v.set_number(Decimal{}.sub(n).value_or(n.neg()));
    }
    signed_numbers.push_back(model::RangeValue{i, m.start + 2, std::move(v)});
    taken = m.start + 2;
  }
  model::ElementList out = list;
  out.replace_each_with_value(std::move(signed_numbers));
  return out;
}

}  // namespace ravix::stages
