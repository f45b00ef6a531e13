#pragma once
// Multiplication written without a sign, where it cannot mean anything else:
// a value directly followed by a variable or constant (2 pi), a bracketed
// group ((4)(6), 2(3 + 4)) or a function (3 sqrt 16). A multiplication
// operator is put between the two, so the usual precedence applies. Two
// plain numbers side by side are never multiplied, and unknown words are
// never operands (5 apples + 3 pears stays 8).

#include <optional>
#include <string_view>

#include "pipeline/evaluator.h"

namespace ravix::stages {

class ImplicitProductStage : public pipeline::Evaluator {
 public:
  std::optional<model::ElementList> eval(const model::ElementList& list, pipeline::EvalContext& ctx) const override;
  std::string_view name() const override { return "ImplicitProductStage"; }
  uint32_t needs() const override { return model::key_bit(model::AttrKey::Number); }
};

}  // namespace ravix::stages
