#pragma once
// Finds function words (sqrt, sin, today …) in a line.

#include <memory>

#include "eval/evaluator.h"
#include "fns/func_registry.h"

namespace ravix::fns {

class FuncExtractor : public eval::Evaluator {
 public:
  // Above units, scale words and numbers: a function word wins every overlap.
  static constexpr int64_t kPriority = 102;

  explicit FuncExtractor(std::shared_ptr<const FuncRegistry> registry) : registry_(std::move(registry)) {}

  std::optional<text::ElementList> eval(const text::ElementList& list, eval::EvalContext& ctx) const override;
  std::string_view name() const override { return "FuncExtractor"; }

 private:
  std::shared_ptr<const FuncRegistry> registry_;
};

}  // namespace ravix::fns
