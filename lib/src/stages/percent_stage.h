#pragma once
// The percentage phrases: "20% of 50", "20% off what is 40",
// "500 m as a % of 1 km" and the others, as one binary-operator stage.

#include <memory>
#include <optional>
#include <string_view>

#include "model/value.h"
#include "pipeline/evaluator.h"
#include "units/converter.h"

namespace ravix::stages {

// (phrase operator, left, right) -> the result; nothing when the phrase does
// not apply to these operands, the error value when its arithmetic fails.
std::optional<model::Value> apply_percent(op::Op op, const model::Value& left, const model::Value& right,
                                         const units::ConverterChain& chain, const units::ConversionEnv& env);

// The stage: left number, phrase operator, right number at the list's start.
pipeline::EvaluatorPtr make_percent_stage(std::shared_ptr<const units::ConverterChain> chain);

}  // namespace ravix::stages
