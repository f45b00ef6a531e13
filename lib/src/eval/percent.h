#pragma once
// The percentage phrases: "20% of 50", "20% off what is 40",
// "500 m as a % of 1 km" and the others, as one binary-operator stage.

#include <memory>
#include <optional>
#include <string_view>

#include "eval/evaluator.h"
#include "text/value.h"
#include "units/converter.h"

namespace ravix::eval {

// (phrase operator, left, right) -> the result; nothing when the phrase does
// not apply to these operands, the error value when its arithmetic fails.
std::optional<text::Value> apply_percent(std::string_view op, const text::Value& left, const text::Value& right,
                                         const units::ConverterChain& chain, const EvalContext& ctx);

// The stage: left number, phrase operator, right number at the list's start.
EvaluatorPtr make_percent_eval(std::shared_ptr<const units::ConverterChain> chain);

}  // namespace ravix::eval
