#pragma once
// Joins a number and an adjacent unit into one quantity: "5 km", and the
// unit-first form of currency signs, "$ 30".

#include "eval/evaluator.h"

namespace ravix::eval {

class DecimalUnitEvaluator final : public Evaluator {
 public:
  std::optional<text::ElementList> eval(const text::ElementList& list, EvalContext& ctx) const override;
  std::string_view name() const override { return "DecimalUnitEvaluator"; }
  uint32_t needs() const override { return text::key_bits_of(text::AttrKey::Number, text::AttrKey::Unit); }
};

}  // namespace ravix::eval
