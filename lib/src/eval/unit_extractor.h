/*
 * Wraps a shared, read-only unit manager as an evaluator: eval hands the line to that manager's
 * phrase detector and tags each match with its unit name and priority.
 */
#pragma once
// Finds unit and currency words in the line.

#include <memory>

#include "eval/evaluator.h"
#include "units/unit_manager.h"

namespace ravix::eval {

class UnitExtractor final : public Evaluator {
 public:
  explicit UnitExtractor(std::shared_ptr<const units::UnitManager> units) : units_(std::move(units)) {}

  std::optional<text::ElementList> eval(const text::ElementList& list, EvalContext& ctx) const override;
  std::string_view name() const override { return "UnitExtractor"; }

 private:
  std::shared_ptr<const units::UnitManager> units_;
};

}  // namespace ravix::eval
