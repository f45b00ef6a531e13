#pragma once
// Adds up a run of adjacent quantities: "5 ft 3 inch" is 63 inches,
// "1 h 30 min" is 90 min. A comma between two ends the run.

#include <memory>

#include "eval/evaluator.h"
#include "op/decimal_op.h"

namespace ravix::eval {

class DecUnitSequenceEval final : public Evaluator {
 public:
  explicit DecUnitSequenceEval(std::shared_ptr<const op::DecimalOp> decimal_op);

  std::optional<text::ElementList> eval(const text::ElementList& list, EvalContext& ctx) const override;
  std::string_view name() const override { return "DecUnitSequenceEval"; }
  uint32_t needs() const override { return text::key_bits_of(text::AttrKey::Number, text::AttrKey::Unit); }

 private:
  std::shared_ptr<const op::DecimalOp> decimal_op_;
};

}  // namespace ravix::eval
