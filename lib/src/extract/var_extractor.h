#pragma once
// Finds the names of the variables that exist when the line is computed,
// with the detector the variable table keeps up to date as names are added.

#include "extract/extractor.h"

namespace ravix::extract {

class VarExtractor : public Extractor {
 public:
  void find(const model::ElementList& list, pipeline::EvalContext& ctx, model::Elements& out) const override;
  std::string_view name() const override { return "VarExtractor"; }
};

}  // namespace ravix::extract
