#pragma once
// A Value is a bag of attributes, not a tagged union: a quantity is one value
// carrying both `number` and `unit`, an operator token carries `op` and
// `priority`, an unrecognised word carries nothing.

#include <cstdint>
#include <optional>
#include <type_traits>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "decimal/decimal.h"
#include "ravix/error.h"
#include "model/datetime.h"
#include "model/name.h"
#include "model/small_vec.h"
#include "op/op_names.h"

namespace ravix::model {

enum class AttrKey : uint16_t {
  Number = 2,
  Unit = 10,
  Op = 20,
  Func = 25,
  Priority = 30,
  Scale = 35,
  Repr = 40,
  Datetime = 45,
  Tz = 47,
  Error = 50,        // the kind of failure (ErrorKind, as an integer)
  ErrorDetail = 51,  // the word or units the failure is about
  // The unit a result of arithmetic is shown in when it ends the line
  // (kg·m²/s² as J). It belongs to the unit it was made for: setting
  // another unit drops it.
  ShownUnit = 55,
};

// Attribute keys as bits of a set (see Value::key_bits), plus one for a
// value with no attribute at all (unrecognised text).
constexpr uint32_t key_bit(AttrKey key) {
  switch (key) {
    case AttrKey::Number: return 1u << 0;
    case AttrKey::Unit: return 1u << 1;
    case AttrKey::Op: return 1u << 2;
    case AttrKey::Func: return 1u << 3;
    case AttrKey::Priority: return 1u << 4;
    case AttrKey::Scale: return 1u << 5;
    case AttrKey::Repr: return 1u << 6;
    case AttrKey::Datetime: return 1u << 7;
    case AttrKey::Tz: return 1u << 8;
    case AttrKey::Error: return 1u << 9;
    case AttrKey::ErrorDetail: return 1u << 10;
    case AttrKey::ShownUnit: return 1u << 12;
  }
  return 0;
}
constexpr uint32_t kPlainBit = 1u << 11;
template <class... Keys>
constexpr uint32_t key_bits_of(Keys... keys) {
  return (key_bit(keys) | ...);
}

struct Flag {
  bool operator==(const Flag&) const = default;
};

using AttrValue = std::variant<Name, int64_t, Decimal, DateTime, Flag>;
// Copied as plain bytes, which keeps copying an element cheap.
static_assert(std::is_trivially_copyable_v<AttrValue>);

class Value {
 public:
  Value() = default;

  // Replaces the attribute and hands the previous one back.
  std::optional<AttrValue> set(AttrKey key, AttrValue value);
  // set() without handing the previous attribute back (what most callers
  // want, and cheaper).
  void put(AttrKey key, AttrValue value);
  // Inline: every stage asks several attributes of every element.
  const AttrValue* get(AttrKey key) const {
    if (!(bits_ & key_bit(key))) return nullptr;  // most asks are for what is absent
    for (const auto& [k, v] : attrs_)
      if (k == key) return &v;
    return nullptr;
  }
  std::optional<AttrValue> remove(AttrKey key);
  bool empty() const { return attrs_.empty(); }
  // The keys this value carries, as key_bit()s; kPlainBit when none.
  uint32_t key_bits() const {
    return attrs_.empty() ? kPlainBit : bits_;
  }

  // A failure, with why it happened: the kind travels with the value to
  // the line's result.
  static Value error(ErrorKind kind = ErrorKind::Unreadable, Name detail = Name());

  // Builders: return the value with one more attribute.
  Value with_number(const Decimal& n) &&;
  Value with_number_from_int(int64_t n) &&;
  Value with_unit(Name unit) &&;
  Value with_op(op::Op op) &&;
  Value with_func(Name func) &&;
  Value with_scale(Name scale) &&;
  Value with_tz(Name tz) &&;
  Value with_priority(int64_t priority) &&;
  Value with_repr(int64_t repr) &&;
  Value with_datetime(DateTime dt) &&;

  void set_number(const Decimal& n) { put(AttrKey::Number, n); }
  void set_unit(Name unit) {
    put(AttrKey::Unit, unit);
    if (bits_ & key_bit(AttrKey::ShownUnit)) remove(AttrKey::ShownUnit);
  }

  // Typed getters: an attribute stored with another variant counts as absent.
  std::optional<Decimal> number() const;
  bool has_number() const {
    const AttrValue* v = get(AttrKey::Number);
    return v && std::holds_alternative<Decimal>(*v);
  }
  std::optional<std::string_view> unit() const { return text_attr(AttrKey::Unit); }
  std::optional<std::string_view> shown_unit() const { return text_attr(AttrKey::ShownUnit); }
  std::optional<op::Op> op() const {
    if (auto code = int_attr(AttrKey::Op)) return static_cast<op::Op>(*code);
    return std::nullopt;
  }
  std::optional<std::string_view> func() const { return text_attr(AttrKey::Func); }
  std::optional<std::string_view> scale() const { return text_attr(AttrKey::Scale); }
  std::optional<std::string_view> tz() const { return text_attr(AttrKey::Tz); }
  const DateTime* datetime() const;
  int64_t priority() const { return int_attr(AttrKey::Priority).value_or(0); }
  int64_t repr() const { return int_attr(AttrKey::Repr).value_or(0); }
  bool has_repr() const { return int_attr(AttrKey::Repr).has_value(); }
  bool is_error() const { return get(AttrKey::Error) != nullptr; }
  // The failure's kind and detail; Unreadable and empty for a value that
  // is no error.
  ErrorKind error_kind() const;
  std::string_view error_detail() const { return text_attr(AttrKey::ErrorDetail).value_or(std::string_view()); }
  // The number as an integer, only when it has no fractional part and fits.
  std::optional<int64_t> integer() const;

  // Debug form: Value { number: 5, unit: "km" }
  std::string to_string() const;

  bool operator==(const Value&) const = default;

 private:
  std::optional<std::string_view> text_attr(AttrKey key) const {
    const AttrValue* v = get(key);
    if (const Name* s = v ? std::get_if<Name>(v) : nullptr) return s->view();
    return std::nullopt;
  }
  std::optional<int64_t> int_attr(AttrKey key) const {
    const AttrValue* v = get(key);
    if (const int64_t* i = v ? std::get_if<int64_t>(v) : nullptr) return *i;
    return std::nullopt;
  }

  // A handful of attributes at most, usually one or two: kept inside the
  // value, so that copying an element does not allocate.
  // A plain struct rather than a pair, whose assignment is not trivial.
  struct Attr {
    AttrKey key;
    AttrValue value;
    bool operator==(const Attr&) const = default;
  };
  SmallVec<Attr, 2> attrs_;
  uint32_t bits_ = 0;  // key_bit() of each key in attrs_
};

}  // namespace ravix::model
