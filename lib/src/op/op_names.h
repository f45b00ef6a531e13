#pragma once
// The internal names of the operators: what an operator element's `op`
// holds and what the stages that compute operators look for. Words in the
// line map to these names through the operator registry.

#include <string_view>

namespace ravix::op::names {

inline constexpr std::string_view kPlus = "+";
inline constexpr std::string_view kMinus = "-";
inline constexpr std::string_view kTimes = "*";
inline constexpr std::string_view kDivide = "/";
inline constexpr std::string_view kOpen = "(";
inline constexpr std::string_view kClose = ")";
inline constexpr std::string_view kConvert = "in";
// Counting time to or from a date-time.
inline constexpr std::string_view kUntil = "until";
inline constexpr std::string_view kSince = "since";
// Between the arguments of a function call: gcd(1071, 462).
inline constexpr std::string_view kSeparator = ",";
inline constexpr std::string_view kAssign = "=";
inline constexpr std::string_view kPower = "exp";
inline constexpr std::string_view kMod = "mod";
inline constexpr std::string_view kBitAnd = "and";
inline constexpr std::string_view kBitOr = "or";
inline constexpr std::string_view kBitXor = "xor";
inline constexpr std::string_view kShiftLeft = "lshift";
inline constexpr std::string_view kShiftRight = "rshift";
// Postfix: 5! and a power written in superscript digits (2⁵, 10⁻³), whose
// exponent is the element's own text.
inline constexpr std::string_view kFactorial = "fact";
inline constexpr std::string_view kSuperscript = "sup";

// Percentage phrases: a share of (20% of 50), on top of, off; the whole of
// which a share is given (20% of what is 10); and the share one number is of
// another (20 as a % of 50).
inline constexpr std::string_view kPercentOf = "of";
inline constexpr std::string_view kPercentOn = "on";
inline constexpr std::string_view kPercentOff = "off";
inline constexpr std::string_view kPercentOfWhat = "pofw";
inline constexpr std::string_view kPercentOnWhat = "ponw";
inline constexpr std::string_view kPercentOffWhat = "poffw";
inline constexpr std::string_view kAsPercentOf = "aspof";
inline constexpr std::string_view kAsPercentOn = "aspon";
inline constexpr std::string_view kAsPercentOff = "aspoff";
// The same two asked as questions around the assignment word: "what % of
// 2000 is 150", "1800 is 120% of what".
inline constexpr std::string_view kWhatPercentOf = "wpof";
inline constexpr std::string_view kPercentOfWhatAsked = "pofwq";

}  // namespace ravix::op::names
