#pragma once
// Applies functions: a function element and the number elements after it
// become the function's value.

#include <memory>

#include "eval/evaluator.h"
#include "fns/func_registry.h"
#include "matcher/matcher.h"

namespace ravix::fns {

class FuncEvaluator : public eval::Evaluator {
 public:
  explicit FuncEvaluator(std::shared_ptr<const FuncRegistry> registry);

  // The list, changed or not, whenever a function element was found.
  std::optional<text::ElementList> eval(const text::ElementList& list, eval::EvalContext& ctx) const override;
  std::string_view name() const override { return "FuncEvaluator"; }
  uint32_t needs() const override { return text::key_bit(text::AttrKey::Func); }

 private:
  std::shared_ptr<const FuncRegistry> registry_;
  matcher::MatcherPtr pattern_;
};

}  // namespace ravix::fns
