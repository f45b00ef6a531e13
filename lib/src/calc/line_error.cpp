#include "ravix/error.h"

#include <array>

namespace ravix {

namespace {

struct KindText {
  std::string_view name;     // machine identifier
  std::string_view message;  // for people; a detail follows it when present
  bool quote_detail;         // the detail is a word of the line, shown in backticks
  std::string_view joiner = " ";  // between the message and the detail
};

// Indexed by ErrorKind: one row per kind, in the enum's order.
constexpr std::array<KindText, 17> kKinds = {{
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
    {"unused_value", "unused value", true},
    {"invalid_name", "cannot assign to", true},
}};
static_assert(kKinds.size() == static_cast<size_t>(ErrorKind::InvalidName) + 1);

const KindText& text_of(ErrorKind kind) { return kKinds[static_cast<size_t>(kind)]; }

}  // namespace

std::string_view error_kind_name(ErrorKind kind) { return text_of(kind).name; }

std::string LineError::message() const {
  const KindText& t = text_of(kind);
  std::string out(t.message);
  if (detail.empty()) return out;
  out.append(t.joiner);
  if (t.quote_detail) out.push_back('`');
  out.append(detail);
  if (t.quote_detail) out.push_back('`');
  return out;
}

}  // namespace ravix
