#pragma once
// Finds the names of the variables that exist when the line is computed. The
// table changes with every assignment, so its detector is built per call.

#include "pipeline/evaluator.h"

namespace ravix::extract {

class VarExtractor : public pipeline::Evaluator {
 public:
  std::optional<model::ElementList> eval(const model::ElementList& list, pipeline::EvalContext& ctx) const override;
  std::string_view name() const override { return "VarExtractor"; }
};

}  // namespace ravix::extract
