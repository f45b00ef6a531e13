#include "op/op_registry.h"

#include <algorithm>
#include <array>

#include "op/op_names.h"

namespace ravix::op {

namespace {

enum class Assoc { Left, Right };

struct OpDef {
  Op op;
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
    {Op::Plus, 10, "plus.variants", {}},
    {Op::Minus, 10, "minus.variants", {"\u2212", "\u2013"}},
    {Op::Times, 20, "multiply.variants", {"X", "x", "\u00d7", "\u00b7", "\u22c5"}},
    {Op::Divide, 20, "divide.variants", {"\u00f7"}},
    {Op::Open, std::nullopt, "", {"("}},
    {Op::Close, std::nullopt, "", {")"}},
    {Op::Convert, std::nullopt, "conversion.variants", {}},
    // Counting time to and from a date-time; fixed English words, like the
    // function and month names they go with.
    {Op::Until, std::nullopt, "", {"until", "till"}},
    {Op::Since, std::nullopt, "", {"since"}},
    {Op::Assign, 100, "assignment.variants", {}},
    {Op::Power, 40, "", {"^", "\u02c6", "**"}, Assoc::Right},
    {Op::Mod, 30, "", {"mod"}},
    {Op::BitAnd, 30, "", {"&"}},
    {Op::BitOr, 30, "", {"|"}},
    {Op::BitXor, 30, "", {"xor"}},
    {Op::ShiftLeft, 30, "", {"<<"}},
    {Op::ShiftRight, 30, "", {">>"}},
    {Op::Factorial, std::nullopt, "", {"!"}},
    {Op::PercentOf, 1, "percent_of.variants", {}},
    {Op::PercentOn, 1, "percent_on.variants", {}},
    {Op::PercentOff, 1, "percent_off.variants", {}},
    {Op::AsPercentOf, 1, "as_a_percent_of.variants", {}},
    {Op::AsPercentOn, 1, "as_a_percent_on.variants", {}},
    {Op::AsPercentOff, 1, "as_a_percent_off.variants", {}},
    {Op::PercentOfWhat, 1, "percent_of_what_is.variants", {}},
    {Op::PercentOnWhat, 1, "percent_on_what_is.variants", {}},
    {Op::PercentOffWhat, 1, "percent_off_what_is.variants", {}},
    {Op::WhatPercentOf, std::nullopt, "what_percent_of.variants", {}},
    {Op::PercentOfWhatAsked, std::nullopt, "percent_of_what.variants", {}},
};

}  // namespace

void OpRegistry::add(Op op, std::optional<uint32_t> precedence, const std::vector<std::string>& words,
                     bool right_assoc) {
  Split& rule = splits_[static_cast<size_t>(op)];
  rule.op = op;
  if (precedence) {
    rule.precedence = *precedence;
    rule.right_assoc = right_assoc;
    rule.splits = true;
  }
  for (const std::string& w : words) detector_.add(name(op), w);
}

std::optional<uint32_t> OpRegistry::precedence(Op op) const {
  const Split* s = split(op);
  return s ? std::optional(s->precedence) : std::nullopt;
}

bool OpRegistry::right_associative(Op op) const {
  const Split* s = split(op);
  return s && s->right_assoc;
}

void register_operators(OpRegistry& registry, const locale::Localizer& localizer) {
  // Without a locale file the words are the built-in ones the build
  // entered: only the precedences are set here.
  if (const text::PreparedDetector* prepared = prepared_operator_words(); prepared && localizer.locale().size() == 0) {
    for (const OpDef& def : kOperators) registry.add(def.op, def.precedence, {}, def.assoc == Assoc::Right);
    registry.use_prepared_words(*prepared);
    return;
  }
  // Most operators are written in two or three ways.
  registry.reserve_words(std::size(kOperators) * 3);
  for (const OpDef& def : kOperators) {
    std::vector<std::string> words;
    if (!def.loc_key.empty()) words = localizer.variants(def.loc_key);
    for (std::string_view w : def.fixed)
      if (!w.empty()) words.emplace_back(w);
    registry.add(def.op, def.precedence, words, def.assoc == Assoc::Right);
  }
}

}  // namespace ravix::op
