#pragma once
// now, today, tomorrow and yesterday: date-times from the machine's clock in
// the machine's zone, without a zone of their own. They take no arguments.

#include "fns/func_registry.h"

namespace ravix::fns::dates {

std::optional<model::Value> now(const FuncCall& c);
std::optional<model::Value> today(const FuncCall& c);
std::optional<model::Value> tomorrow(const FuncCall& c);
std::optional<model::Value> yesterday(const FuncCall& c);

}  // namespace ravix::fns::dates
