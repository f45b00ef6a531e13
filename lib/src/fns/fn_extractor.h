#pragma once
// Finds function words (sqrt, sin, today …) in a line, and the commas
// between the arguments of a call.

#include <memory>

#include "eval/evaluator.h"
#include "fns/func_registry.h"

namespace ravix::fns {

class FuncExtractor : public eval::Evaluator {
 public:
  // Above units, scale words and numbers: a function word wins every overlap.
  static constexpr int64_t kPriority = 102;
  // The commas between a call's arguments rank below numbers, whose digit
  // grouping keeps a comma before exactly three digits.
  static constexpr int64_t kSeparatorPriority = -1;

  explicit FuncExtractor(std::shared_ptr<const FuncRegistry> registry) : registry_(std::move(registry)) {}

  std::optional<text::ElementList> eval(const text::ElementList& list, eval::EvalContext& ctx) const override;
  std::string_view name() const override { return "FuncExtractor"; }

 private:
  std::shared_ptr<const FuncRegistry> registry_;
};

}  // namespace ravix::fns
