#pragma once
// Folds every plain-text element into the next element that carries a value
// (trailing text into the last one), so that unknown words between tokens
// never separate an operator from its operands.

#include "eval/evaluator.h"

namespace ravix::eval {

class StrInfuser : public Evaluator {
 public:
  std::optional<text::ElementList> eval(const text::ElementList& list, EvalContext& ctx) const override;
  std::string_view name() const override { return "StrInfuser"; }
  uint32_t needs() const override { return text::kPlainBit; }
};

}  // namespace ravix::eval
