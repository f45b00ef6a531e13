#pragma once
// Finds the names of the variables that exist when the line is computed,
// with the detector the variable table keeps up to date as names are added.

#include "pipeline/evaluator.h"

namespace ravix::extract {

class VarExtractor : public pipeline::Evaluator {
 public:
  std::optional<model::ElementList> eval(const model::ElementList& list, pipeline::EvalContext& ctx) const override;
  std::string_view name() const override { return "VarExtractor"; }
};

}  // namespace ravix::extract
