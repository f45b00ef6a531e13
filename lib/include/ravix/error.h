#pragma once
// Why a line has no answer. The kind travels with the failure from the stage
// that found it to the caller, so that a front end can say why instead of a
// bare "error"; its name is a stable identifier for machine output.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace ravix {

enum class ErrorKind : uint8_t {
  Unreadable,             // nothing of the line could be computed
  DivisionByZero,
  Overflow,               // a result beyond what the number type holds
  InvalidNumber,          // a literal that cannot be held (1e29, a 100-bit hex literal)
  NotAnInteger,           // an argument that must be whole (5.5!, gcd(1.5, 2))
  OutOfDomain,            // an argument outside the function's domain (sqrt(-1), log 0)
  IncompatibleUnits,      // detail: the two units, "kg and m"
  UnknownUnit,            // detail: the word
  UnknownFunction,        // detail: the word
  NoExchangeRates,        // detail: the currency, when known
  InvalidDate,            // a date or time that does not exist (2024-02-30, 25:00)
  UnknownZone,            // detail: the name
  ZoneRulesUnavailable,   // the time-zone plug-in could not be loaded
  TooDeep,                // nested evaluation beyond its limit
  TooMuchWork,            // a line beyond the work limit; detail: which limit
  UnitPowerTooLarge,      // a unit to a power beyond 24 (m^25, a product of 25 lengths)
  Interrupted,            // the host asked the line to stop (Ctrl-C)
  MissingOperator,        // detail: the two values, "16 and 4"
  MissingOperand,         // detail: where, "nothing before `*`"
  MissingArgument,        // detail: the function
  UnbalancedParentheses,  // detail: which one, "`(` is never closed"
  UnsupportedOperation,   // detail: the operator and what it met, "`*` on a date"
  NothingToCompute,       // detail: the words of the line
  LineTooLong,            // a line of a document beyond the reader's cap; detail: the cap
  OutOfMemory,            // the computation could not get the memory it needed
  InternalFailure,        // the computation failed unexpectedly; detail: what failed
  UnusedValue,            // detail: a value left over after a function's arguments ("sqrt 16 4")
  InvalidName,            // detail: what was assigned to, which cannot name a variable ("2 + 2 = 5")
};

// snake_case, stable: "division_by_zero", "unknown_function", …
std::string_view error_kind_name(ErrorKind kind);

struct LineError {
  LineError() = default;
  LineError(ErrorKind kind, std::string detail = {}, std::string hint = {})
      : kind(kind), detail(std::move(detail)), hint(std::move(hint)) {}

  ErrorKind kind = ErrorKind::Unreadable;
  std::string detail;  // the word or units the failure is about; may be empty
  // What would work, when something of the vocabulary comes close:
  // "did you mean `lb`?". Never applied to the line itself.
  std::string hint;

  // One line for people: "division by zero", "unknown function `oishfod`",
  // "incompatible units kg and m", "unknown unit `lbs` (did you mean `lb`?)".
  std::string message() const;

  bool operator==(const LineError&) const = default;
};

}  // namespace ravix
