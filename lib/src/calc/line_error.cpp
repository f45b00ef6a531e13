/*
 * Turns an ErrorKind into its machine name and its readable message, both read from one table
 * indexed by the enum's value. message() starts from the kind's text, adds the detail after the
 * row's joiner (in backticks when the detail is a word of the line), then adds the hint in
 * parentheses.
 */
#include "ravix/error.h"

#include <array>

namespace ravix {

namespace {

struct KindText {
  std::string_view name;     // machine identifier
  std::string_view message;  // for people; a detail follows it when present
  bool quote_detail;         // the detail is a word of the line, shown in backticks
  // Defaults to a space; rows that set ": " or " for " read, for example, "no exchange rates for
  // EUR".
  std::string_view joiner = " ";  // between the message and the detail
};

// Indexed by ErrorKind: one row per kind, in the enum's order.
constexpr std::array<KindText, 28> kKinds = {{
    {"unreadable", "cannot compute this line", false},
    {"division_by_zero", "division by zero", false},
    {"overflow", "number too large", false},
    {"invalid_number", "number cannot be held", false},
    {"not_an_integer", "not an integer", false},
    {"out_of_domain", "argument out of range", false},
    {"incompatible_units", "incompatible units", false},
    {"unknown_unit", "unknown unit", true},
    {"unknown_function", "unknown function", true},
    {"no_exchange_rates", "no exchange rates", false, " for "},
    {"invalid_date", "invalid date or time", false},
    {"unknown_zone", "unknown time zone", true},
    {"zone_rules_unavailable", "time-zone rules unavailable", false},
    {"too_deep", "nested too deeply", false},
    {"too_much_work", "too much work", false},
    {"unit_power_too_large", "unit power beyond 24", false},
    {"interrupted", "interrupted", false},
    {"missing_operator", "two values with no operator between them", false, ": "},
    {"missing_operand", "a value is missing", false, ": "},
    {"missing_argument", "no argument for", true},
    {"unbalanced_parentheses", "unbalanced parentheses", false, ": "},
    {"unsupported_operation", "cannot apply", false},
    {"nothing_to_compute", "nothing to compute in", true},
    {"line_too_long", "line too long", false},
    {"out_of_memory", "out of memory", false},
    {"internal_failure", "internal failure", false, ": "},
    {"unused_value", "unused value", true},
    {"invalid_name", "cannot assign to", true},
}};
// This ties the table's length to the last enumerator, so adding a kind without a row stops the
// build. It cannot check that the rows are in the enum's order.
static_assert(kKinds.size() == static_cast<size_t>(ErrorKind::InvalidName) + 1);

// The kind must be one of the enum's values, because the index is not bounds-checked.
const KindText& text_of(ErrorKind kind) { return kKinds[static_cast<size_t>(kind)]; }

}  // namespace

std::string_view error_kind_name(ErrorKind kind) { return text_of(kind).name; }

// With kind UnknownUnit, detail "lbs" and hint "did you mean `lb`?", this gives "unknown unit
// `lbs` (did you mean `lb`?)". With an empty detail, neither the joiner nor the backticks are
// added.
std::string LineError::message() const {
  const KindText& t = text_of(kind);
  std::string out(t.message);
  if (!detail.empty()) {
    out.append(t.joiner);
    if (t.quote_detail) out.push_back('`');
    out.append(detail);
    if (t.quote_detail) out.push_back('`');
  }
  if (!hint.empty()) out.append(" (").append(hint).append(")");
  return out;
}

}  // namespace ravix
