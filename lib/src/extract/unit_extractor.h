#pragma once
// Finds unit and currency words in the line.

#include <memory>

#include "pipeline/evaluator.h"
#include "units/unit_manager.h"

namespace ravix::extract {

class UnitExtractor final : public pipeline::Evaluator {
 public:
  explicit UnitExtractor(std::shared_ptr<const units::UnitManager> units) : units_(std::move(units)) {}

  std::optional<model::ElementList> eval(const model::ElementList& list, pipeline::EvalContext& ctx) const override;
  std::string_view name() const override { return "UnitExtractor"; }

 private:
  std::shared_ptr<const units::UnitManager> units_;
};

}  // namespace ravix::extract
