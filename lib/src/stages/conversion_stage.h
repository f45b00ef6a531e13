#pragma once
// "<quantity or date-time> in <unit or zone>" at the start of a list: the
// conversion stage. A conversion that is asked for and impossible is an
// error of the line.

#include <memory>

#include "op/op_names.h"
#include "pipeline/evaluator.h"
#include "units/converter.h"

namespace ravix::stages {

class ConversionStage final : public pipeline::Evaluator {
 public:
  explicit ConversionStage(std::shared_ptr<const units::ConverterChain> chain);

  std::optional<model::ElementList> eval(const model::ElementList& list, pipeline::EvalContext& ctx) const override;
  std::string_view name() const override { return "ConversionStage"; }
  uint32_t needs() const override { return model::key_bit(model::AttrKey::Op); }
  uint32_t needs_op_of() const override { return op::op_bit(op::Op::Convert); }
  // A value and its conversion word at least ("now in Tokio", folded).
  size_t min_size() const override { return 2; }

 private:
  std::shared_ptr<const units::ConverterChain> chain_;
};

}  // namespace ravix::stages
