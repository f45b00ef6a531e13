#pragma once
// A word the calculator does not know, written as a call (oishfod(3)), makes
// the line an error that names the word: reading only the bracket would
// answer a question the user did not ask. A word apart from a bracket stays
// a label.

#include <optional>
#include <string_view>

#include "eval/evaluator.h"

namespace ravix::fns {

class UnknownCallEvaluator : public eval::Evaluator {
 public:
  std::optional<text::ElementList> eval(const text::ElementList& list, eval::EvalContext& ctx) const override;
  std::string_view name() const override { return "UnknownCallEvaluator"; }
  uint32_t needs() const override { return text::kPlainBit; }
};

}  // namespace ravix::fns
