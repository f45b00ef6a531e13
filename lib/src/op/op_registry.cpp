#include "op/op_registry.h"

#include <algorithm>

#include <array>

namespace ravix::op {

namespace {

struct OpDef {
  std::string_view name;
  std::optional<uint32_t> precedence;
  std::string_view loc_key;  // empty: only the fixed words
  std::array<std::string_view, 2> fixed;  // not localized; empty slots unused
};

// Lower precedence binds more loosely. "and" as a word is addition; the
// bitwise AND is "&" only, so its name "and" is never a word.
constexpr OpDef kOperators[] = {
    {"+", 10, "plus.variants", {}},
    {"-", 10, "minus.variants", {}},
    {"*", 20, "multiply.variants", {"X", "x"}},
    {"/", 20, "divide.variants", {}},
    {"(", std::nullopt, "", {"("}},
    {")", std::nullopt, "", {")"}},
    {"in", std::nullopt, "conversion.variants", {}},
    // Counting time to and from a date-time; fixed English words, like the
    // function and month names they go with.
    {"until", std::nullopt, "", {"until", "till"}},
    {"since", std::nullopt, "", {"since"}},
    {"=", 100, "assignment.variants", {}},
    {"exp", 40, "", {"^", "ˆ"}},
    {"mod", 30, "", {"mod"}},
    {"and", 30, "", {"&"}},
    {"or", 30, "", {"|"}},
    {"xor", 30, "", {"xor"}},
    {"lshift", 30, "", {"<<"}},
    {"rshift", 30, "", {">>"}},
    {"of", 1, "percent_of.variants", {}},
    {"on", 1, "percent_on.variants", {}},
    {"off", 1, "percent_off.variants", {}},
    {"aspof", 1, "as_a_percent_of.variants", {}},
    {"aspon", 1, "as_a_percent_on.variants", {}},
    {"aspoff", 1, "as_a_percent_off.variants", {}},
    {"pofw", 1, "percent_of_what_is.variants", {}},
    {"ponw", 1, "percent_on_what_is.variants", {}},
    {"poffw", 1, "percent_off_what_is.variants", {}},
};

}  // namespace

void OpRegistry::add(std::string_view name, std::optional<uint32_t> precedence,
                     const std::vector<std::string>& words) {
  if (precedence) {
    auto it = std::find_if(priorities_.begin(), priorities_.end(), [&](const auto& p) { return p.first == name; });
    if (it != priorities_.end()) {
      it->second = *precedence;
    } else {
      priorities_.emplace_back(std::string(name), *precedence);
    }
  }
  for (const std::string& w : words) detector_.add(name, w);
}

std::optional<uint32_t> OpRegistry::precedence(std::string_view name) const {
  for (const auto& [op, precedence] : priorities_)
    if (op == name) return precedence;
  return std::nullopt;
}

void register_operators(OpRegistry& registry, const locale::Localizer& localizer) {
  for (const OpDef& def : kOperators) {
    std::vector<std::string> words;
    if (!def.loc_key.empty()) words = localizer.variants(def.loc_key);
    for (std::string_view w : def.fixed)
      if (!w.empty()) words.emplace_back(w);
    registry.add(def.name, def.precedence, words);
  }
}

}  // namespace ravix::op
