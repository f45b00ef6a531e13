#pragma once
// Why a line has no answer. The kind travels with the failure from the stage
// that found it to the caller, so that a front end can say why instead of a
// bare "error"; its name is a stable identifier for machine output.

#include <cstdint>
#include <string>
#include <string_view>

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
  TooMuchWork,            // a line beyond the work limit
  UnusedValue,            // detail: a value left over after a function's arguments ("sqrt 16 4")
  InvalidName,            // detail: what was assigned to, which cannot name a variable ("2 + 2 = 5")
};

// snake_case, stable: "division_by_zero", "unknown_function", …
std::string_view error_kind_name(ErrorKind kind);

struct LineError {
  ErrorKind kind = ErrorKind::Unreadable;
  std::string detail;  // the word or units the failure is about; may be empty

  // One line for people: "division by zero", "unknown function `oishfod`",
  // "incompatible units kg and m".
  std::string message() const;

  bool operator==(const LineError&) const = default;
};

}  // namespace ravix
