#pragma once
// Multiplication written without a sign, where it cannot mean anything else:
// a value directly followed by a variable or constant (2 pi), a bracketed
// group ((4)(6), 2(3 + 4)) or a function (3 sqrt 16). A multiplication
// operator is put between the two, so the usual precedence applies. Two
// plain numbers side by side are never multiplied, and unknown words are
// never operands (5 apples + 3 pears stays 8).

#include <optional>
#include <string_view>

#include "eval/evaluator.h"

namespace ravix::op {

class ImplicitProductEvaluator : public eval::Evaluator {
 public:
  std::optional<text::ElementList> eval(const text::ElementList& list, eval::EvalContext& ctx) const override;
  std::string_view name() const override { return "ImplicitProductEvaluator"; }
  uint32_t needs() const override { return text::key_bit(text::AttrKey::Number); }
};

}  // namespace ravix::op
