#include "stages/signed_number_stage.h"

#include <vector>

#include "model/small_vec.h"
#include "op/op_names.h"

namespace ravix::stages {

namespace {

bool is_sign(const model::Element& e) {
  const std::optional<op::Op> op = e.value.op();
  return op == op::Op::Minus || op == op::Op::Plus;
}

}  // namespace

std::optional<model::ElementList> SignedNumberStage::eval(const model::ElementList& list, pipeline::EvalContext&) const {
  // Each sign directly before a number, left to right, neither taken twice:
  // read where they stand, as every line with an operator comes here.
  model::SmallVec<size_t, 8> found;  // the signs' positions, kept in place for a line's few
  for (size_t a = 0; a + 1 < list.size();) {
    if (is_sign(list[a]) && list[a + 1].value.has_number()) {
      found.push_back(a);
      a += 2;
    } else {
      ++a;
    }
  }
  if (found.empty()) return std::nullopt;
  std::vector<model::RangeValue> signed_numbers;
  signed_numbers.reserve(found.size());
  size_t taken = 0;  // elements before this are part of an earlier match
  for (const size_t start : found) {
    // Signs in a row before the number all apply: "--2" is 2.
    size_t i = start;
    while (i > taken && is_sign(list[i - 1])) --i;
    model::Value v = list[start + 1].value;
    for (size_t k = i; k <= start; ++k) {
      if (list[k].value.op() != op::Op::Minus) continue;
      const Decimal n = *v.number();
      v.set_number(Decimal{}.sub(n).value_or(n.neg()));
    }
    signed_numbers.push_back(model::RangeValue{i, start + 2, std::move(v)});
    taken = start + 2;
  }
  model::ElementList out = list;
  out.replace_each_with_value(std::move(signed_numbers));
  return out;
}

}  // namespace ravix::stages
