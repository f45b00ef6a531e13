#pragma once
// Reads amounts as people write them by hand, before units are joined and
// the spaces between elements are folded away:
//
// - feet and inches marks after a number: 5'11", 6′ 2″, 12’ 6”;
// - "in" right after a number is the inch, unless a unit, currency, zone or
//   representation follows it as what to convert to ("12 ft + 6 in",
//   "2.3 m in in", but "10 in km" and "255 in hex");
// - a mixed number, a whole number, a space and a proper fraction, is one
//   number ("1 1/2", "-8 1/2");
// - a fraction of two literals written right before a unit is the unit's
//   amount ("1/2 inch", "3/4 cup"), not a number divided by a quantity;
// - in a conversion, a lone c, f or k beside a temperature scale (or
//   another of these letters) is that scale ("180 c to f");
// - after a conversion word, a unit word is the unit even where a zone link
//   has its spelling ("1024 MB in GB"); after a date-time it stays the zone;
// - a conversion to a word that is neither a unit nor anything else that
//   can be converted to is an error naming the word ("5 EUR in QQQ"), never
//   the amount shown as it was.

#include <memory>

#include "op/op_names.h"
#include "pipeline/evaluator.h"
#include "units/unit_manager.h"

namespace ravix::stages {

class WrittenNumberStage final : public pipeline::Evaluator {
 public:
  explicit WrittenNumberStage(std::shared_ptr<const units::UnitManager> units) : units_(std::move(units)) {}

  std::optional<model::ElementList> eval(const model::ElementList& list, pipeline::EvalContext& ctx) const override;
  std::string_view name() const override { return "WrittenNumberStage"; }
  uint32_t needs() const override { return model::key_bits_of(model::AttrKey::Number); }
  // A conversion, a slash, or a word a mark or "per" may end.
  uint32_t needs_op_of() const override { return op::op_bits_of(op::Op::Convert, op::Op::Divide); }
  bool or_plain() const override { return true; }
  // Each reading pairs an element with one before it.
  size_t min_size() const override { return 2; }

 private:
  // The unit of a zone link's spelling after the conversion word at `c`.
  bool read_unit_target(model::ElementList& list, size_t c) const;

  std::shared_ptr<const units::UnitManager> units_;
};

}  // namespace ravix::stages
