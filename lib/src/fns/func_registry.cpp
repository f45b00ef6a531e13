/*
 * Maps function names to their static definitions and function words to names; add enters both,
 * lend stores what each call receives, and call checks the argument count, trims extras and
 * invokes the implementation.
 */
#include "fns/func_registry.h"

#include <algorithm>

#include "units/unit_arithmetic.h"
#include "units/unit_factors.h"

namespace ravix::fns {

void FuncRegistry::add(const FuncDef& def) {
  for (std::string_view word : def.words)
    if (!word.empty()) words_.add(def.name, word);
  add_without_words(def);
}

// A later definition of the same name replaces the earlier one; only the pointer is stored, so the
// definition must outlive the registry.
void FuncRegistry::add_without_words(const FuncDef& def) { defs_.insert_or_assign(std::string(def.name), &def); }

void FuncRegistry::lend(const tz::ZoneCatalog* zones, std::shared_ptr<const units::UnitFactors> factors,
                        std::shared_ptr<const units::UnitArithmetic> arithmetic) {
  zones_ = zones;
  factors_ = std::move(factors);
  arithmetic_ = std::move(arithmetic);
}

const FuncDef* FuncRegistry::find(std::string_view name) const {
  auto it = defs_.find(name);
  return it == defs_.end() ? nullptr : it->second;
}

std::optional<model::Value> FuncRegistry::call(std::string_view name, std::span<const model::Value> args,
                                              const std::optional<model::DateTime>& clock) const {
  const FuncDef* def = find(name);
  if (!def || args.size() < def->min_args) return std::nullopt;
  // With max_args 1 and three arguments, only the first is passed; a variadic function gets all.
  if (def->max_args != kVariadic) args = args.first(std::min<size_t>(args.size(), def->max_args));
  return def->impl(FuncCall{args, clock, zones_, factors_.get(), arithmetic_.get()});
}

}  // namespace ravix::fns
