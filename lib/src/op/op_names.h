#pragma once
// The operators: what an operator element holds and what the stages that
// compute operators look for. Words in the line map to these through the
// operator registry. Each operator also has a short internal name: the
// value its words are listed under, and its debug form.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace ravix::op {

enum class Op : uint8_t {
  Plus,
  Minus,
  Times,
  Divide,
  Open,
  Close,
  Convert,
  // Counting time to or from a date-time.
  Until,
  Since,
  // Between the arguments of a function call: gcd(1071, 462).
  Separator,
  Assign,
  Power,
  Mod,
  BitAnd,
  BitOr,
  BitXor,
  ShiftLeft,
  ShiftRight,
  // Postfix: 5! and a power written in superscript digits (2⁵, 10⁻³), whose
  // exponent is the element's own text.
  Factorial,
  Superscript,
  // Percentage phrases: a share of (20% of 50), on top of, off; the whole of
  // which a share is given (20% of what is 10); and the share one number is
  // of another (20 as a % of 50).
  PercentOf,
  PercentOn,
  PercentOff,
  PercentOfWhat,
  PercentOnWhat,
  PercentOffWhat,
  AsPercentOf,
  AsPercentOn,
  AsPercentOff,
  // The same two asked as questions around the assignment word: "what % of
  // 2000 is 150", "1800 is 120% of what".
  WhatPercentOf,
  PercentOfWhatAsked,
};

inline constexpr size_t kOpCount = static_cast<size_t>(Op::PercentOfWhatAsked) + 1;

// An operator as a bit of a set of operators (what a list holds, what a
// stage acts on): one word holds them all.
static_assert(kOpCount <= 32, "a set of operators is a 32-bit word");
constexpr uint32_t op_bit(Op op) { return 1u << static_cast<unsigned>(op); }
template <typename... Ops>
constexpr uint32_t op_bits_of(Ops... ops) {
  return (op_bit(ops) | ... | 0u);
}

// The internal names, in the order of the enum.
inline constexpr std::array<std::string_view, kOpCount> kOpNames = {
    "+",   "-",    "*",    "/",   "(",  ")",      "in",     "until", "since", ",",     "=",
    "exp", "mod",  "and",  "or",  "xor", "lshift", "rshift", "fact",  "sup",   "of",    "on",
    "off", "pofw", "ponw", "poffw", "aspof", "aspon", "aspoff", "wpof", "pofwq"};

constexpr std::string_view name(Op op) { return kOpNames[static_cast<size_t>(op)]; }

static_assert([] {
  for (std::string_view n : kOpNames)
    if (n.empty()) return false;
  return true;
}(), "every operator has its name");

// The operator of an internal name; nothing for any other text.
constexpr std::optional<Op> op_of_name(std::string_view text) {
  for (size_t i = 0; i < kOpCount; ++i)
    if (kOpNames[i] == text) return static_cast<Op>(i);
  return std::nullopt;
}

}  // namespace ravix::op
