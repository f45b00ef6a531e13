#pragma once
// The extraction priorities, in one ordered table. When the findings of two
// extractors overlap, the combiner keeps the one of higher priority (then the
// later start, then the longer text); findings that carry none rank 0. A
// token carries its priority (model::Element); nothing after the combiner
// reads it. The numbers only matter relative to each other. The table lives
// with the element model because the unit and currency catalogues, below the
// extractors, stamp the priority of their entries too.

#include <cstdint>

namespace ravix::model {
using Priority = int16_t;
}  // namespace ravix::model

namespace ravix::model::priority {

// Currencies rank below every other unit, so a word that is also a unit,
// such as "cup", stays the unit.
inline constexpr Priority kCurrency = -1;
// The commas between a call's arguments: below numbers, whose digit
// grouping keeps a comma before exactly three digits (gcd(1,234, 5)).
inline constexpr Priority kArgumentSeparator = -1;
// Plain numbers, representation words and superscript powers:
// anything else that covers the same text wins (the "²" of "km²" is the unit's).
inline constexpr Priority kPlain = 0;
inline constexpr Priority kSuperscript = 0;
// A fraction character with the whole number before it ("1½") over the
// plain number that the whole number is by itself.
inline constexpr Priority kVulgarFraction = 1;
// Catalogue units (temperatures included) and scale words ("million").
inline constexpr Priority kUnit = 10;
inline constexpr Priority kScale = 10;

// Operator words beat the numbers and units that overlap them (the "x" of
// 2x3).
inline constexpr Priority kOperator = 20;
// Number words over the scale, unit and operator words they contain ("a" of
// "a dozen" is no unit, "million" of "two million" no scale word, the hyphen
// of "twenty-five" no minus).
inline constexpr Priority kNumberWord = 21;
// Above the operator words and units, so that the "x" of "0x", the "B" of
// "0B101" and the decimal digits after a prefix do not take the literal
// apart, and the sign of an exponent belongs to its literal (1e-5 is no
// subtraction).
inline constexpr Priority kRadix = 21;
// A unit whose words hold a "/" or a number ("l/100km", "kbit/s") over the
// operator and the number inside it: the word names the unit as a whole.
inline constexpr Priority kUnitWithOperator = 21;
inline constexpr Priority kScientific = 21;
// A variable or constant where only an operand can stand (at the start, after
// a sign, "*" or a bracket), above the unit and operator words of the same
// spelling (with x = 5, "x * 2"); elsewhere below them ("3 x 4", "5 h",
// "km/h"), and in both places above the digits a name holds ("item1").
inline constexpr Priority kVariable = 25;
inline constexpr Priority kVariableElsewhere = 1;
// Dates above every number; a date with a time above the date it starts with.
inline constexpr Priority kDate = 100;
inline constexpr Priority kDateTime = 101;
// A twelve-hour time over the time it contains ("9:30" of "9:30 pm") and the
// unit words "am" and "pm". Month-name dates rank as dates, above the words
// that share a month's spelling ("dec" for decimal).
inline constexpr Priority kTwelveHourTime = 102;
// A month-name date with a time over the time it ends with ("14:30" of
// "March 15, 2024 14:30").
inline constexpr Priority kWrittenDateTime = 102;
// Zone names and function words win every overlap.
inline constexpr Priority kZone = 102;
inline constexpr Priority kFunction = 102;

}  // namespace ravix::model::priority
