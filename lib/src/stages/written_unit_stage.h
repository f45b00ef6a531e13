#pragma once
// Reads units as people write them, before the spaces between elements are
// folded away (the gaps still say where a word stands alone):
//
// - compound units after a number or a conversion word become one unit:
//   "km/h", "km per hour", "m/s^2", "kg*m", "N m", "m2", "ft^3"; the
//   units of "10 km / 2 h" stay apart (a number follows the operator, so
//   it is arithmetic, not a unit);
// - a unit after "/" or "per" with no number of its own is one of that unit
//   ("650 per day", "$85/h"), and after a conversion word the target is
//   the unit's reciprocal ("in per week");
// - a middle dot between a number and its unit multiplies ("36·km/h");
// - a conversion whose quantity carries a word that is no unit is an error
//   ("5 apples in kg"), not the number relabelled.

#include <memory>

#include "pipeline/evaluator.h"
#include "units/unit_arithmetic.h"
#include "units/unit_manager.h"

namespace ravix::stages {

class WrittenUnitStage final : public pipeline::Evaluator {
 public:
  WrittenUnitStage(std::shared_ptr<const units::UnitArithmetic> arithmetic, std::shared_ptr<const units::UnitManager> units)
      : arithmetic_(std::move(arithmetic)), units_(std::move(units)) {}

  std::optional<model::ElementList> eval(const model::ElementList& list, pipeline::EvalContext& ctx) const override;
  std::string_view name() const override { return "WrittenUnitStage"; }
  uint32_t needs() const override { return model::key_bits_of(model::AttrKey::Unit); }
  // A unit is read after a number, an operator or a conversion word.
  size_t min_size() const override { return 2; }

 private:
  std::shared_ptr<const units::UnitArithmetic> arithmetic_;
  std::shared_ptr<const units::UnitManager> units_;
};

}  // namespace ravix::stages
