#pragma once
// Evaluates every balanced parenthesised group by itself and puts its value
// in the group's place, before operators are split, so that grouping beats
// precedence. Nested groups are reached by the recursive runs.

#include <cstddef>
#include <vector>

#include "op/op_names.h"
#include "pipeline/evaluator.h"

namespace ravix::stages {

// A balanced group: the "(" at `open` and its balancing ")" at `close`.
struct ParenGroup {
  size_t open = 0;
  size_t close = 0;
  bool operator==(const ParenGroup&) const = default;
};

// The outermost balanced groups, left to right. A "(" without its ")" and a
// stray ")" belong to no group; a balanced group inside them is still found.
std::vector<ParenGroup> find_groups(const model::ElementList& list);

class ParenthesesStage : public pipeline::Evaluator {
 public:
  // Always a list: the groups replaced, or an unchanged copy.
  std::optional<model::ElementList> eval(const model::ElementList& list, pipeline::EvalContext& ctx) const override;
  std::string_view name() const override { return "ParenthesesStage"; }
  uint32_t needs() const override { return model::key_bit(model::AttrKey::Op); }
  uint32_t needs_op_of() const override { return op::op_bit(op::Op::Open); }
  // Every pair of brackets in the list is read; an operand's brackets pair
  // as they do in the whole list, so what is left of them is unpaired.
  bool may_change_part() const override { return false; }
};

}  // namespace ravix::stages
