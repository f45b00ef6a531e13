#pragma once
// Folds every plain-text element into the next element that carries a value
// (trailing text into the last one), so that unknown words between tokens
// never separate an operator from its operands.

#include "pipeline/evaluator.h"

namespace ravix::stages {

class TextFoldingStage : public pipeline::Evaluator {
 public:
  std::optional<model::ElementList> eval(const model::ElementList& list, pipeline::EvalContext& ctx) const override;
  std::string_view name() const override { return "TextFoldingStage"; }
  uint32_t needs() const override { return model::kPlainBit; }
};

}  // namespace ravix::stages
