#pragma once
// A Value is a small record of named fields, not a tagged union: a quantity
// is one value carrying both a number and a unit, an operator token carries
// its operator, an unrecognised word carries nothing. Each field is present
// or absent (key_bits() says which), and an absent field holds its default,
// so that values compare field by field.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "decimal/decimal.h"
#include "ravix/error.h"
#include "model/datetime.h"
#include "model/name.h"
#include "model/repr.h"
#include "op/op_names.h"
#include "units/unit.h"

namespace ravix::model {

// The fields of a value, by the bit that marks each present (key_bit()).
enum class AttrKey : uint8_t {
  Number = 0,
  Unit = 1,
  Op = 2,
  Func = 3,
  // Written otherwise than as a plain numeral: a variable's or constant's
  // name, number words, a fraction sign, scientific or radix notation. No
  // data, only the mark, which copies keep: a run of quantities reads only a
  // plain numeral after hours as minutes ("1h30"), and a name with nothing
  // in it (an empty running total) is still no plain text.
  Spelled = 4,
  Scale = 5,
  Repr = 6,
  Datetime = 7,
  Tz = 8,
  Error = 9,         // the kind of failure
  ErrorDetail = 10,  // the word or units the failure is about
  // The unit a result of arithmetic is shown in when it ends the line
  // (kg·m²/s² as J). It belongs to the unit it was made for: setting
  // another unit drops it.
  ShownUnit = 12,
};

// Fields as bits of a set (see Value::key_bits), plus one for a value with
// no field at all (unrecognised text).
constexpr uint32_t key_bit(AttrKey key) { return 1u << static_cast<unsigned>(key); }
constexpr uint32_t kPlainBit = 1u << 11;
template <class... Keys>
constexpr uint32_t key_bits_of(Keys... keys) {
  return (key_bit(keys) | ...);
}

class Value {
 public:
  Value() = default;

  // A failure, with why it happened: the kind travels with the value to
  // the line's result.
  static Value error(ErrorKind kind = ErrorKind::Unreadable, Name detail = Name());

  // Builders: return the value with one more field.
  Value with_number(const Decimal& n) && {
    set_number(n);
    return std::move(*this);
  }
  Value with_number_from_int(int64_t n) && { return std::move(*this).with_number(Decimal::from_int(n)); }
  Value with_unit(units::Unit unit) && {
    set_unit(unit);
    return std::move(*this);
  }
  Value with_op(op::Op op) && {
    op_ = op;
    bits_ |= key_bit(AttrKey::Op);
    return std::move(*this);
  }
  Value with_func(Name func) && {
    set_word(AttrKey::Func, func);
    return std::move(*this);
  }
  Value with_scale(Name scale) && {
    set_word(AttrKey::Scale, scale);
    return std::move(*this);
  }
  Value with_tz(Name tz) && {
    tz_ = tz;
    bits_ |= key_bit(AttrKey::Tz);
    return std::move(*this);
  }
  Value with_repr(Repr repr) && {
    set_repr(repr);
    return std::move(*this);
  }
  Value as_spelled() && {
    bits_ |= key_bit(AttrKey::Spelled);
    return std::move(*this);
  }
  Value with_datetime(const DateTime& dt) && {
    datetime_ = dt;
    bits_ |= key_bit(AttrKey::Datetime);
    return std::move(*this);
  }

  void set_number(const Decimal& n) {
    number_ = n;
    bits_ |= key_bit(AttrKey::Number);
  }
  // Drops the shown unit, which belonged to the unit replaced.
  void set_unit(units::Unit unit) {
    unit_ = unit;
    bits_ |= key_bit(AttrKey::Unit);
    if (bits_ & key_bit(AttrKey::ShownUnit)) remove(AttrKey::ShownUnit);
  }
  void set_shown_unit(units::Unit shown) {
    shown_unit_ = shown;
    bits_ |= key_bit(AttrKey::ShownUnit);
  }
  void set_repr(Repr repr) {
    repr_ = repr;
    bits_ |= key_bit(AttrKey::Repr);
  }
  // Drops the field (back to its default); whether it was there.
  bool remove(AttrKey key);

  bool empty() const { return bits_ == 0; }
  // The fields this value carries, as key_bit()s; kPlainBit when none.
  uint32_t key_bits() const { return bits_ ? bits_ : kPlainBit; }
  bool has(AttrKey key) const { return bits_ & key_bit(key); }

  std::optional<Decimal> number() const {
    return has(AttrKey::Number) ? std::optional<Decimal>(number_) : std::nullopt;
  }
  bool has_number() const { return has(AttrKey::Number); }
  // The unit's text (its internal name or canonical compound text).
  std::optional<std::string_view> unit() const {
    return has(AttrKey::Unit) ? std::optional<std::string_view>(unit_.text()) : std::nullopt;
  }
  std::optional<std::string_view> shown_unit() const {
    return has(AttrKey::ShownUnit) ? std::optional<std::string_view>(shown_unit_.text()) : std::nullopt;
  }
  // The unit itself, a handle to what the unit table knows of it (its
  // entry, factors, whether it is money or a percentage); empty when the
  // value has none. Reading these costs no look-up by name.
  units::Unit unit_handle() const { return unit_; }
  units::Unit shown_unit_handle() const { return shown_unit_; }
  std::optional<op::Op> op() const { return has(AttrKey::Op) ? std::optional<op::Op>(op_) : std::nullopt; }
  std::optional<std::string_view> func() const { return text(AttrKey::Func, word_); }
  std::optional<std::string_view> scale() const { return text(AttrKey::Scale, word_); }
  std::optional<std::string_view> tz() const { return text(AttrKey::Tz, tz_); }
  const DateTime* datetime() const { return has(AttrKey::Datetime) ? &datetime_ : nullptr; }
  // Decimal when none is set.
  Repr repr() const { return repr_; }
  bool has_repr() const { return has(AttrKey::Repr); }
  bool is_spelled() const { return has(AttrKey::Spelled); }
  bool is_error() const { return has(AttrKey::Error); }
  // The failure's kind and detail; Unreadable and empty for a value that
  // is no error.
  ErrorKind error_kind() const { return is_error() ? error_ : ErrorKind::Unreadable; }
  std::string_view error_detail() const { return has(AttrKey::ErrorDetail) ? word_.view() : std::string_view(); }
  // The number as an integer, only when it has no fractional part and fits.
  std::optional<int64_t> integer() const;

  // Debug form: Value { number: 5, unit: "km" }
  std::string to_string() const;

  // Absent fields hold their defaults, so the fields compare as they are.
  bool operator==(const Value&) const = default;

 private:
  std::optional<std::string_view> text(AttrKey key, const Name& name) const {
    return has(key) ? std::optional<std::string_view>(name.view()) : std::nullopt;
  }
  static constexpr uint32_t kWordKeys = key_bits_of(AttrKey::Func, AttrKey::Scale, AttrKey::ErrorDetail);
  void set_word(AttrKey key, Name word) {
    word_ = word;
    bits_ = static_cast<uint16_t>((bits_ & ~kWordKeys) | key_bit(key));
  }

  Decimal number_;
  DateTime datetime_;
  units::Unit unit_, shown_unit_;
  Name tz_;
  // A function's or scale word's name, or what an error is about: only
  // tokens just found and fresh errors hold one, so never two at once (and
  // the value stays small enough to copy as a few words).
  Name word_;
  uint16_t bits_ = 0;  // key_bit() of each field present
  op::Op op_{};
  Repr repr_ = Repr::Decimal;
  ErrorKind error_ = ErrorKind::Unreadable;
};

// Copied as plain bytes, which keeps copying an element cheap.
static_assert(std::is_trivially_copyable_v<Value>);

}  // namespace ravix::model
