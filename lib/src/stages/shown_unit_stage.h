#pragma once
// The value that ends a line, in the unit its arithmetic is best shown in
// (2 A * 3 Ω is 6 V, not 6 A·Ω). Only at the top of the line: inside it
// the units stay as written, so that they cancel exactly ((a * b) / b).

#include <memory>

#include "pipeline/evaluator.h"
#include "units/unit_arithmetic.h"

namespace ravix::stages {

class ShownUnitStage final : public pipeline::Evaluator {
 public:
  explicit ShownUnitStage(std::shared_ptr<const units::UnitArithmetic> arithmetic)
      : arithmetic_(std::move(arithmetic)) {}

  std::optional<model::ElementList> eval(const model::ElementList& list, pipeline::EvalContext& ctx) const override;
  std::string_view name() const override { return "ShownUnitStage"; }
  uint32_t needs() const override { return model::key_bit(model::AttrKey::ShownUnit); }
  bool line_only() const override { return true; }

 private:
  std::shared_ptr<const units::UnitArithmetic> arithmetic_;
};

}  // namespace ravix::stages
