#pragma once
// The vocabulary and registries shared by the stages of one calculator.
// Stages hold shared handles to the pieces they consult.

#include <memory>

#include "locale/localizer.h"
#include "units/converter.h"
#include "units/unit_manager.h"

namespace ravix::calc {

struct Registries {
  std::shared_ptr<const locale::Localizer> localizer;
  std::shared_ptr<units::UnitManager> units;
  std::shared_ptr<units::ConverterChain> converters;
  // Further registries are added here as their subsystems land
  // (operators, functions, scales, unit factors, representation words).
};

}  // namespace ravix::calc
