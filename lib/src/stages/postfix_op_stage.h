#pragma once
// Postfix operators: the factorial (5!) and powers written in superscript
// digits (200², 10⁻³). They bind tighter than every other operator and than
// a sign (-3! is -6, 2^3! is 64), so this stage runs before the operator
// splitting: each number followed by a postfix operator becomes one value.

#include <optional>
#include <string_view>

#include "op/op_names.h"
#include "pipeline/evaluator.h"

namespace ravix::stages {

class PostfixOpStage : public pipeline::Evaluator {
 public:
  std::optional<model::ElementList> eval(const model::ElementList& list, pipeline::EvalContext& ctx) const override;
  std::string_view name() const override { return "PostfixOpStage"; }
  uint32_t needs() const override { return model::key_bit(model::AttrKey::Op); }
  uint32_t needs_op_of() const override { return op::op_bits_of(op::Op::Factorial, op::Op::Superscript); }
  // An operand and its operator.
  size_t min_size() const override { return 2; }
};

// The exponent written in superscript digits with an optional superscript
// sign ("⁻³" is -3); nothing for any other text.
std::optional<int64_t> superscript_exponent(std::string_view text);

}  // namespace ravix::stages
