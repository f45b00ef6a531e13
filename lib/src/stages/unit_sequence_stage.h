#pragma once
// Adds up a run of adjacent quantities: "5 ft 3 inch" is 63 inches,
// "1 h 30 min" is 90 min, and so are "1h 30m" and "1h30". A comma between
// two ends the run.

#include <memory>

#include "op/decimal_op.h"
#include "pipeline/evaluator.h"

namespace ravix::stages {

class UnitSequenceStage final : public pipeline::Evaluator {
 public:
  explicit UnitSequenceStage(std::shared_ptr<const op::DecimalOp> decimal_op);

  std::optional<model::ElementList> eval(const model::ElementList& list, pipeline::EvalContext& ctx) const override;
  std::string_view name() const override { return "UnitSequenceStage"; }
  uint32_t needs() const override { return model::key_bits_of(model::AttrKey::Number, model::AttrKey::Unit); }
  // A run of two quantities at least.
  size_t min_size() const override { return 2; }

 private:
  std::shared_ptr<const op::DecimalOp> decimal_op_;
};

}  // namespace ravix::stages
