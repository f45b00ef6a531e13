#pragma once
// What the calculator knows, listed for people (ravix-cli --list, the
// interactive help, completion): every unit, function, constant, currency,
// zone and operator word, each with the words that read as it. Read from
// the registries themselves, so a unit or function added to a table shows
// up here without more work.

#include <vector>

#include "calc/calculator_impl.h"
#include "ravix/calculator.h"

namespace ravix::calc {

std::vector<VocabularyEntry> list_vocabulary(const Calculator::Impl& calc, VocabularyKind kind);

// "mass", "speed", "energy"; the base quantities' product (L·T⁻¹) for a
// dimension without a common name.
std::string dimension_name(const units::Dimension& d);

}  // namespace ravix::calc
