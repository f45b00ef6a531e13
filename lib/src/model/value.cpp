#include "model/value.h"

namespace ravix::model {

std::optional<AttrValue> Value::set(AttrKey key, AttrValue value) {
  for (auto& [k, v] : attrs_) {
    if (k == key) {
      std::optional<AttrValue> old = std::move(v);
      v = std::move(value);
      return old;
    }
  }
  attrs_.push_back(Attr{key, std::move(value)});
  bits_ |= key_bit(key);
  return std::nullopt;
}

void Value::put(AttrKey key, AttrValue value) {
  for (auto& [k, v] : attrs_) {
    if (k == key) {
      v = std::move(value);
      return;
    }
  }
  attrs_.push_back(Attr{key, std::move(value)});
  bits_ |= key_bit(key);
}

std::optional<AttrValue> Value::remove(AttrKey key) {
  for (auto it = attrs_.begin(); it != attrs_.end(); ++it) {
    if (it->key == key) {
      std::optional<AttrValue> old = std::move(it->value);
      attrs_.erase(it);
      bits_ &= ~key_bit(key);
      return old;
    }
  }
  return std::nullopt;
}

Value Value::error(ErrorKind kind, Name detail) {
  Value v;
  v.put(AttrKey::Error, static_cast<int64_t>(kind));
  if (!detail.view().empty()) v.put(AttrKey::ErrorDetail, detail);
  return v;
}

ErrorKind Value::error_kind() const {
  return static_cast<ErrorKind>(int_attr(AttrKey::Error).value_or(static_cast<int64_t>(ErrorKind::Unreadable)));
}

Value Value::with_number(const Decimal& n) && {
  put(AttrKey::Number, n);
  return std::move(*this);
}
Value Value::with_number_from_int(int64_t n) && {
  put(AttrKey::Number, Decimal::from_int(n));
  return std::move(*this);
}
Value Value::with_unit(Name unit) && {
  set_unit(unit);
  return std::move(*this);
}
Value Value::with_op(op::Op op) && {
  put(AttrKey::Op, static_cast<int64_t>(op));
  return std::move(*this);
}
Value Value::with_func(Name func) && {
  put(AttrKey::Func, func);
  return std::move(*this);
}
Value Value::with_scale(Name scale) && {
  put(AttrKey::Scale, scale);
  return std::move(*this);
}
Value Value::with_tz(Name tz) && {
  put(AttrKey::Tz, tz);
  return std::move(*this);
}
Value Value::with_priority(int64_t priority) && {
  put(AttrKey::Priority, priority);
  return std::move(*this);
}
Value Value::with_repr(int64_t repr) && {
  put(AttrKey::Repr, repr);
  return std::move(*this);
}
Value Value::with_datetime(DateTime dt) && {
  put(AttrKey::Datetime, std::move(dt));
  return std::move(*this);
}

std::optional<Decimal> Value::number() const {
  const AttrValue* v = get(AttrKey::Number);
  if (v && std::holds_alternative<Decimal>(*v)) return std::get<Decimal>(*v);
  return std::nullopt;
}

const DateTime* Value::datetime() const {
  const AttrValue* v = get(AttrKey::Datetime);
  return v ? std::get_if<DateTime>(v) : nullptr;
}

std::optional<int64_t> Value::integer() const {
  auto n = number();
  if (!n) return std::nullopt;
  return n->to_int64();
}

// GCC 12 warns of an overlapping memcpy inside "literal" + std::string&&
// (a false positive of its -Wrestrict, fixed in GCC 13); the code is plain.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
std::string Value::to_string() const {
  std::vector<std::string> fields;
  auto quoted = [](std::string_view s) { return "\"" + std::string(s) + "\""; };
  if (auto n = number()) fields.push_back("number: " + n->to_string());
  if (auto u = unit()) fields.push_back("unit: " + quoted(*u));
  if (auto o = op()) fields.push_back("op: " + quoted(op::name(*o)));
  if (auto p = int_attr(AttrKey::Priority); p && *p != 0) fields.push_back("priority: " + std::to_string(*p));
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
