// Decimal parsing, printing and arithmetic on two operands read from the
// input (split at the first line feed), with the properties that hold for
// every input checked: printing round-trips, exact sums, differences and
// products undo each other, and no operation crashes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "decimal/decimal.h"

namespace {

using ravix::Decimal;

void check(bool ok) {
  if (!ok) __builtin_trap();
}

std::optional<Decimal> parse_any(std::string_view text) {
  if (auto d = Decimal::parse(text)) return d;
  return Decimal::parse_scientific(text);
}

// A parsed number prints in a form that parses back to the same number with
// the same scale, and prints the same again (a value past the fixed form
// prints, and so parses back, in scientific form).
void check_round_trip(const Decimal& d) {
  const std::string printed = d.to_string();
  const std::optional<Decimal> again = d.is_wide() ? Decimal::parse_scientific(printed) : Decimal::parse(printed);
  check(again.has_value());
  check(again->identical(d));
  check(again->to_string() == printed);
}

// Every unary operation, for crashes only.
void exercise(const Decimal& d, uint32_t places) {
  d.round_half_even(places);
  d.round_half_away(places);
  d.trunc();
  d.floor();
  d.ceil();
  d.has_fraction();
  d.to_int64();
  d.to_double();
  d.sqrt();
  d.ln();
  d.exp();
  d.neg().abs();
  d.mantissa_digits();
  if (auto back = Decimal::from_double(d.to_double())) check_round_trip(*back);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t cut = input.find('\n');
  const std::string_view text_a = input.substr(0, cut);
  const std::string_view text_b = cut == std::string_view::npos ? std::string_view{} : input.substr(cut + 1);

  const std::optional<Decimal> pa = parse_any(text_a);
  const std::optional<Decimal> pb = parse_any(text_b);
  const uint32_t places = size == 0 ? 0 : data[0] % 32;
  if (pa) {
    check_round_trip(*pa);
    exercise(*pa, places);
  }
  if (pb) {
    check_round_trip(*pb);
    exercise(*pb, places);
  }
  if (!pa || !pb) return 0;
  const Decimal& a = *pa;
  const Decimal& b = *pb;
  const uint32_t common = std::max(a.scale(), b.scale());

  // A sum or difference kept at the operands' common scale was not rounded.
  if (auto s = a.add(b); s && s->scale() == common) {
    const std::optional<Decimal> back = s->sub(b);
    check(back && *back == a);
  }
  if (auto d = a.sub(b); d && d->scale() == common) {
    const std::optional<Decimal> back = d->add(b);
    check(back && *back == a);
  }
  // A product at the sum of the scales was not rounded either.
  if (auto p = a.mul(b); p && !b.is_zero() && !a.is_zero() && p->scale() == a.scale() + b.scale()) {
    const std::optional<Decimal> back = p->div(b);
    check(back && *back == a);
  }
  a.div(b);
  a.rem(b);
  a.pow(b);
  if (auto n = b.to_int64(); n && *n >= -64 && *n <= 64) a.powi(*n);
  (void)(a <=> b);
  return 0;
}
