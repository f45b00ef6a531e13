#pragma once
// Finds the names of the variables that exist when the line is computed. The
// table changes with every assignment, so its detector is built per call.

#include "eval/evaluator.h"

namespace ravix::eval {

class VarExtractor : public Evaluator {
 public:
  std::optional<text::ElementList> eval(const text::ElementList& list, EvalContext& ctx) const override;
  std::string_view name() const override { return "VarExtractor"; }
};

}  // namespace ravix::eval
