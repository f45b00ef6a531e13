#pragma once
// `name = expression`: evaluates the expression, stores its value under the
// name and makes the whole assignment one element carrying that value.

#include <cstddef>
#include <optional>

#include "op/op_names.h"
#include "pipeline/evaluator.h"

namespace ravix::stages {

class AssignmentStage : public pipeline::Evaluator {
 public:
  std::optional<model::ElementList> eval(const model::ElementList& list, pipeline::EvalContext& ctx) const override;
  std::string_view name() const override { return "AssignmentStage"; }
  uint32_t needs() const override { return model::key_bit(model::AttrKey::Op); }
  uint32_t needs_op_of() const override { return op::op_bit(op::Op::Assign); }
  // Its "=" inside a list is read before any operator splits it: an
  // operand can hold one only at its edge.
  bool may_change_part() const override { return false; }

  // Position of the "=" that splits an assignment: the first one with at
  // least one element before and after it.
  static std::optional<size_t> split_point(const model::ElementList& list);
};

// Whether a variable can be named `name`: a letter (or "_", or a character
// beyond ASCII) first, then letters, digits and spaces (item1, my rate).
bool usable_name(std::string_view name);

// `text` without Unicode white space at either end.
std::string_view trim_space(std::string_view text);

}  // namespace ravix::stages
