/*
 * Value's out-of-line members: dropping a field, building an error, reading the number as an
 * integer, and the debug text. Each of them keeps the rule that an absent field holds its default.
 */
#include "model/value.h"

#include <vector>

namespace ravix::model {

// The storage is reset as well as the bit, because operator== compares every field, so a stale
// number behind a cleared bit would make two equal values differ. Func, Scale and ErrorDetail
// share word_, and set_word keeps at most one of their bits, so clearing word_ loses nothing else.
bool Value::remove(AttrKey key) {
  if (!has(key)) return false;
  bits_ &= static_cast<uint16_t>(~key_bit(key));
  switch (key) {
    case AttrKey::Number: number_ = Decimal(); break;
    case AttrKey::Unit: unit_ = units::Unit(); break;
    case AttrKey::Op: op_ = op::Op{}; break;
    case AttrKey::Func:
    case AttrKey::Scale:
    case AttrKey::ErrorDetail: word_ = Name(); break;
    case AttrKey::Repr: repr_ = Repr::Decimal; break;
    case AttrKey::Spelled: break;
    case AttrKey::Datetime: datetime_ = DateTime(); break;
    case AttrKey::Tz: tz_ = Name(); break;
    case AttrKey::Error: error_ = ErrorKind::Unreadable; break;
    case AttrKey::ShownUnit: shown_unit_ = units::Unit(); break;
  }
  return true;
}

Value Value::error(ErrorKind kind, Name detail) {
  Value v;
  v.error_ = kind;
  v.bits_ |= key_bit(AttrKey::Error);
  // An empty detail sets no field, so the result compares equal to an error built without one.
  if (!detail.view().empty()) v.set_word(AttrKey::ErrorDetail, detail);
  return v;
}

std::optional<int64_t> Value::integer() const {
  if (!has_number()) return std::nullopt;
  return number_.to_int64();
}

// GCC 12 warns of an overlapping memcpy inside "literal" + std::string&&
// (a false positive of its -Wrestrict, fixed in GCC 13); the code is plain.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
std::string Value::to_string() const {
  // Only number, unit, op, datetime and tz are printed, so a value with none of them, an error for
  // instance, prints as just Value.
  std::vector<std::string> fields;
  auto quoted = [](std::string_view s) { return "\"" + std::string(s) + "\""; };
  if (auto n = number()) fields.push_back("number: " + n->to_string());
  if (auto u = unit()) fields.push_back("unit: " + quoted(*u));
  if (auto o = op()) fields.push_back("op: " + quoted(op::name(*o)));
  if (const DateTime* dt = datetime()) fields.push_back("datetime: " + dt->to_string());
  if (auto t = tz()) fields.push_back("tz: " + quoted(*t));
  if (fields.empty()) return "Value";
  std::string out = "Value { ";
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i) out += ", ";
    out += fields[i];
  }
  return out + " }";
}
#pragma GCC diagnostic pop

}  // namespace ravix::model
