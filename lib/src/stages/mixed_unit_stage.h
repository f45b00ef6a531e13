#pragma once
// "… in feet and inches", "… in h and min": the value before the
// conversion word, converted into the smaller unit and marked to be shown
// in both. Runs before operator splitting, which would read the "and" as
// an addition.

#include <memory>

#include "op/op_names.h"
#include "pipeline/evaluator.h"
#include "units/converter.h"

namespace ravix::stages {

class MixedUnitStage final : public pipeline::Evaluator {
 public:
  explicit MixedUnitStage(std::shared_ptr<const units::ConverterChain> chain) : chain_(std::move(chain)) {}

  std::optional<model::ElementList> eval(const model::ElementList& list, pipeline::EvalContext& ctx) const override;
  std::string_view name() const override { return "MixedUnitStage"; }
  uint32_t needs() const override { return model::key_bits_of(model::AttrKey::Op, model::AttrKey::Unit); }
  uint32_t needs_op_of() const override { return op::op_bit(op::Op::Convert); }
  // A value, "in", a unit, "and", a unit.
  size_t min_size() const override { return 5; }

 private:
  std::shared_ptr<const units::ConverterChain> chain_;
};

}  // namespace ravix::stages
