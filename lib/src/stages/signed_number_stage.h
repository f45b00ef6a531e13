#pragma once
// Turns a "+" or "-" that stands directly before a number into that number's
// sign. Operator splitting runs first and takes every operator with operands
// on both sides, so only leading signs and signs after operators remain.

#include "op/op_names.h"
#include "pipeline/evaluator.h"

namespace ravix::stages {

class SignedNumberStage : public pipeline::Evaluator {
 public:
  std::optional<model::ElementList> eval(const model::ElementList& list, pipeline::EvalContext& ctx) const override;
  std::string_view name() const override { return "SignedNumberStage"; }
  uint32_t needs() const override { return model::key_bits_of(model::AttrKey::Op, model::AttrKey::Number); }
  uint32_t needs_op_of() const override { return op::op_bits_of(op::Op::Plus, op::Op::Minus); }
};

}  // namespace ravix::stages
