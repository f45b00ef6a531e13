#pragma once
// Multiplication written without a sign, where it cannot mean anything else:
// a value directly followed by a variable or constant (2 pi), a bracketed
// group ((4)(6), 2(3 + 4)) or a function (3 sqrt 16). A multiplication
// operator is put between the two, so the usual precedence applies. Two
// plain numbers side by side are never multiplied, and unknown words are
// never operands (5 apples + 3 pears stays 8).

#include <memory>
#include <optional>
#include <string_view>

#include "fns/func_registry.h"
#include "pipeline/evaluator.h"

namespace ravix::stages {

class ImplicitProductStage : public pipeline::Evaluator {
 public:
  ImplicitProductStage() = default;
  // A function written between its arguments ("10 choose 3") takes the
  // value before it as its first argument: no product there.
  explicit ImplicitProductStage(std::shared_ptr<const fns::FuncRegistry> functions)
      : functions_(std::move(functions)) {}

  std::optional<model::ElementList> eval(const model::ElementList& list, pipeline::EvalContext& ctx) const override;
  std::string_view name() const override { return "ImplicitProductStage"; }
  uint32_t needs() const override { return model::key_bit(model::AttrKey::Number); }
  // Two operands side by side.
  size_t min_size() const override { return 2; }

 private:
  bool infix(const model::Element& e) const;

  std::shared_ptr<const fns::FuncRegistry> functions_;
};

}  // namespace ravix::stages
