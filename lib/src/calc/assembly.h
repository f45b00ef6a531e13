#pragma once
// Builds a calculator: vocabulary, registries, both pipelines in their fixed
// order, the formatter, the constants and the exchange rates.

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "currency/rates_document.h"

#include "calc/calculator_impl.h"

namespace ravix::calc {

void assemble(const CalcConfig& config, Calculator::Impl& calc);

// Whether a word already belongs to the vocabulary, in any case: such a word
// keeps its meaning and is never a city name ("Acre" stays the unit).
std::function<bool(std::string_view)> vocabulary_word(std::shared_ptr<Registries> reg);

// Reads a rates document and registers its currencies (see currency/).
void apply_rates(std::string_view document, Calculator::Impl& calc);
void apply_rates(const std::vector<currency::Rate>& rates, Calculator::Impl& calc);

}  // namespace ravix::calc
