#include "op/op_registry.h"

#include <algorithm>
#include <array>

#include "op/op_names.h"

namespace ravix::op {

namespace {

using namespace names;

enum class Assoc { Left, Right };

struct OpDef {
  std::string_view name;
  std::optional<uint32_t> precedence;
  std::string_view loc_key;  // empty: only the fixed words
  std::array<std::string_view, 5> fixed;  // not localized; empty slots unused
  Assoc assoc = Assoc::Left;
};

// Lower precedence binds more loosely. "and" as a word is addition; the
// bitwise AND is "&" only, so its name "and" is never a word. The
// typographic signs pasted from documents (×, ÷, the minus sign U+2212 and
// the en dash) are words of their operators in every language. A power
// groups to the right (2^3^2 is 2^9) and binds tighter than a sign.
constexpr OpDef kOperators[] = {
    {kPlus, 10, "plus.variants", {}},
    {kMinus, 10, "minus.variants", {"\u2212", "\u2013"}},
    {kTimes, 20, "multiply.variants", {"X", "x", "\u00d7", "\u00b7", "\u22c5"}},
    {kDivide, 20, "divide.variants", {"\u00f7"}},
    {kOpen, std::nullopt, "", {"("}},
    {kClose, std::nullopt, "", {")"}},
    {kConvert, std::nullopt, "conversion.variants", {}},
    // Counting time to and from a date-time; fixed English words, like the
    // function and month names they go with.
    {kUntil, std::nullopt, "", {"until", "till"}},
    {kSince, std::nullopt, "", {"since"}},
    {kAssign, 100, "assignment.variants", {}},
    {kPower, 40, "", {"^", "\u02c6", "**"}, Assoc::Right},
    {kMod, 30, "", {"mod"}},
    {kBitAnd, 30, "", {"&"}},
    {kBitOr, 30, "", {"|"}},
    {kBitXor, 30, "", {"xor"}},
    {kShiftLeft, 30, "", {"<<"}},
    {kShiftRight, 30, "", {">>"}},
    {kFactorial, std::nullopt, "", {"!"}},
    {kPercentOf, 1, "percent_of.variants", {}},
    {kPercentOn, 1, "percent_on.variants", {}},
    {kPercentOff, 1, "percent_off.variants", {}},
    {kAsPercentOf, 1, "as_a_percent_of.variants", {}},
    {kAsPercentOn, 1, "as_a_percent_on.variants", {}},
    {kAsPercentOff, 1, "as_a_percent_off.variants", {}},
    {kPercentOfWhat, 1, "percent_of_what_is.variants", {}},
    {kPercentOnWhat, 1, "percent_on_what_is.variants", {}},
    {kPercentOffWhat, 1, "percent_off_what_is.variants", {}},
    {kWhatPercentOf, std::nullopt, "what_percent_of.variants", {}},
    {kPercentOfWhatAsked, std::nullopt, "percent_of_what.variants", {}},
};

}  // namespace

void OpRegistry::add(std::string_view name, std::optional<uint32_t> precedence,
                     const std::vector<std::string>& words, bool right_assoc) {
  if (precedence) {
    auto it = std::find_if(priorities_.begin(), priorities_.end(), [&](const auto& p) { return p.name == name; });
    if (it != priorities_.end()) {
      it->precedence = *precedence;
      it->right_assoc = right_assoc;
    } else {
      priorities_.push_back({std::string(name), *precedence, right_assoc});
    }
  }
  for (const std::string& w : words) detector_.add(name, w);
}

const OpRegistry::Split* OpRegistry::split(std::string_view name) const {
  for (const Split& s : priorities_)
    if (s.name == name) return &s;
  return nullptr;
}

std::optional<uint32_t> OpRegistry::precedence(std::string_view name) const {
  const Split* s = split(name);
  return s ? std::optional(s->precedence) : std::nullopt;
}

bool OpRegistry::right_associative(std::string_view name) const {
  const Split* s = split(name);
  return s && s->right_assoc;
}

void register_operators(OpRegistry& registry, const locale::Localizer& localizer) {
  for (const OpDef& def : kOperators) {
    std::vector<std::string> words;
    if (!def.loc_key.empty()) words = localizer.variants(def.loc_key);
    for (std::string_view w : def.fixed)
      if (!w.empty()) words.emplace_back(w);
    registry.add(def.name, def.precedence, words, def.assoc == Assoc::Right);
  }
}

}  // namespace ravix::op
