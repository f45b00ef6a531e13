/*
 * Holds a shared unit manager and, for each line, passes its detector to append_unit_phrases,
 * turning every found name into a unit value ranked by the manager's entry priority.
 */
#pragma once
// Finds unit and currency words in the line.

#include <memory>

#include "extract/extractor.h"
#include "units/unit_manager.h"

namespace ravix::extract {

class UnitExtractor final : public Extractor {
 public:
  explicit UnitExtractor(std::shared_ptr<const units::UnitManager> units) : units_(std::move(units)) {}

  void find(const model::ElementList& list, pipeline::EvalContext& ctx, model::Elements& out) const override;
  std::string_view name() const override { return "UnitExtractor"; }

 private:
  std::shared_ptr<const units::UnitManager> units_;
};

}  // namespace ravix::extract
