#pragma once
// Finds units written as one word with a middle dot or a superscript power:
// "N·m", "s²", "kg·m²", "m·s⁻²". The tokenizer keeps such a word whole,
// so the unit words cannot find it; this takes it apart at the dots and
// powers and combines the units. Words of the catalogue ("m²") are left to
// the unit extractor.

#include <memory>
#include <optional>
#include <string>

#include "extract/extractor.h"
#include "units/unit_arithmetic.h"
#include "units/unit_manager.h"

namespace ravix::extract {

class CompoundWordExtractor final : public Extractor {
 public:
  CompoundWordExtractor(std::shared_ptr<const units::UnitManager> units,
                        std::shared_ptr<const units::UnitArithmetic> arithmetic)
      : units_(std::move(units)), arithmetic_(std::move(arithmetic)) {
    needs_any_of("\xC2\xE2");  // the lead bytes of its marks (see has_marks)
  }

  void find(const model::ElementList& list, pipeline::EvalContext& ctx, model::Elements& out) const override;
  std::string_view name() const override { return "CompoundWordExtractor"; }

  // The unit one written word stands for; nothing when a part is no unit.
  std::optional<std::string> read_word(std::string_view word) const;

 private:
  std::optional<std::string> unit_word(std::string_view word) const;

  std::shared_ptr<const units::UnitManager> units_;
  std::shared_ptr<const units::UnitArithmetic> arithmetic_;
};

}  // namespace ravix::extract
