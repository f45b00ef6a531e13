#pragma once
// Joins a number and an adjacent unit into one quantity: "5 km", and the
// unit-first form of currency signs, "$ 30".

#include "pipeline/evaluator.h"

namespace ravix::stages {

class QuantityStage final : public pipeline::Evaluator {
 public:
  std::optional<model::ElementList> eval(const model::ElementList& list, pipeline::EvalContext& ctx) const override;
  std::string_view name() const override { return "QuantityStage"; }
  uint32_t needs() const override { return model::key_bits_of(model::AttrKey::Number, model::AttrKey::Unit); }
  // A pair of neighbours.
  size_t min_size() const override { return 2; }
};

}  // namespace ravix::stages
