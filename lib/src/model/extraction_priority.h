#pragma once
// The extraction priorities, in one ordered table. When the findings of two
// extractors overlap, the combiner keeps the one of higher priority (then the
// later start, then the longer text); findings that carry none rank 0. The
// numbers only matter relative to each other. The table lives with the
// element model because the unit and currency catalogues, below the
// extractors, stamp the priority of their entries too.

#include <cstdint>

namespace ravix::model::priority {

// Currencies rank below every other unit, so a word that is also a unit,
// such as "cup", stays the unit.
inline constexpr int64_t kCurrency = -1;
// The commas between a call's arguments: below numbers, whose digit
// grouping keeps a comma before exactly three digits (gcd(1,234, 5)).
inline constexpr int64_t kArgumentSeparator = -1;
// Plain numbers, representation words and superscript powers:
// anything else that covers the same text wins (the "²" of "km²" is the unit's).
inline constexpr int64_t kPlain = 0;
inline constexpr int64_t kSuperscript = 0;
// A fraction character with the whole number before it ("1½") over the
// plain number that the whole number is by itself.
inline constexpr int64_t kVulgarFraction = 1;
// Catalogue units (temperatures included) and scale words ("million").
inline constexpr int64_t kUnit = 10;
inline constexpr int64_t kScale = 10;

// Operator words beat the numbers and units that overlap them (the "x" of
// 2x3).
inline constexpr int64_t kOperator = 20;
// Number words over the scale, unit and operator words they contain ("a" of
// "a dozen" is no unit, "million" of "two million" no scale word, the hyphen
// of "twenty-five" no minus).
inline constexpr int64_t kNumberWord = 21;
// Above the operator words and units, so that the "x" of "0x", the "B" of
// "0B101" and the decimal digits after a prefix do not take the literal
// apart, and the sign of an exponent belongs to its literal (1e-5 is no
// subtraction).
inline constexpr int64_t kRadix = 21;
// A unit whose words hold a "/" or a number ("l/100km", "kbit/s") over the
// operator and the number inside it: the word names the unit as a whole.
inline constexpr int64_t kUnitWithOperator = 21;
inline constexpr int64_t kScientific = 21;
// A variable or constant where only an operand can stand (at the start, after
// a sign, "*" or a bracket), above the unit and operator words of the same
// spelling (with x = 5, "x * 2"); elsewhere below them ("3 x 4", "5 h",
// "km/h"), and in both places above the digits a name holds ("item1").
inline constexpr int64_t kVariable = 25;
inline constexpr int64_t kVariableElsewhere = 1;
// Dates above every number; a date with a time above the date it starts with.
inline constexpr int64_t kDate = 100;
inline constexpr int64_t kDateTime = 101;
// A twelve-hour time over the time it contains ("9:30" of "9:30 pm") and the
// unit words "am" and "pm". Month-name dates rank as dates, above the words
// that share a month's spelling ("dec" for decimal).
inline constexpr int64_t kTwelveHourTime = 102;
// A month-name date with a time over the time it ends with ("14:30" of
// "March 15, 2024 14:30").
inline constexpr int64_t kWrittenDateTime = 102;
// Zone names and function words win every overlap.
inline constexpr int64_t kZone = 102;
inline constexpr int64_t kFunction = 102;

}  // namespace ravix::model::priority
