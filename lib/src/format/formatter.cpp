#include "format/formatter.h"

#include <string_view>

#include "model/repr.h"
#include "units/mixed_units.h"

namespace ravix::format {

namespace {

using model::Repr;

// Rounded to `precision` places, half away from zero; a non-zero number that
// would round to zero keeps its first two significant digits instead (0.001 m
// in km is 0.001 km, not 0.00 km), without trailing zeros.
Decimal rounded_for_display(const Decimal& n, uint32_t precision) {
  // Most answers have no more places than are shown: nothing to round.
  if (!n.is_wide() && static_cast<uint32_t>(n.scale()) <= precision) return n;
  const Decimal rounded = n.round_half_away(precision);
  if (!rounded.is_zero() || n.is_zero()) return rounded;
  const int64_t digits = static_cast<int64_t>(n.mantissa_digits().size());
  // The first significant digit sits at 10^(digits - 1 - scale).
  const int64_t places = static_cast<int64_t>(n.scale()) - digits + 2;
  Decimal two = n.round_half_away(static_cast<uint32_t>(places));
  while (two.scale() > 0) {
    const Decimal shorter = two.round_half_away(two.scale() - 1);
    if (!(shorter == two)) break;
    two = shorter;
  }
  return two;
}

std::string replace_all(std::string_view text, std::string_view what, std::string_view with) {
  std::string out;
  size_t pos = 0;
  while (true) {
    size_t hit = text.find(what, pos);
    if (hit == std::string_view::npos) break;
    out.append(text.substr(pos, hit - pos));
    out.append(with);
    pos = hit + what.size();
  }
  out.append(text.substr(pos));
  return out;
}

void append_digits(std::string& out, int64_t n, int width) {
  char digits[8];
  for (int i = width - 1; i >= 0; --i, n /= 10) digits[i] = static_cast<char>('0' + n % 10);
  out.append(digits, static_cast<size_t>(width));
}

std::string datetime_text(const model::DateTime& dt) {
  auto secs = date::floor<std::chrono::seconds>(dt.naivedt);
  auto day = date::floor<date::days>(secs);
  const date::year_month_day ymd{day};
  const int year = static_cast<int>(ymd.year());
  // Years of four digits are written by hand: the library's formatting
  // goes through a stream, which costs more than the rest of a line.
  if (year < 0 || year > 9999 || !ymd.ok()) {
    if (secs == day && !dt.timed) return date::format("%Y-%m-%d", day);
    return date::format("%Y-%m-%d %H:%M:%S", secs);
  }
  std::string out;
  out.reserve(19);
  append_digits(out, year, 4);
  out += '-';
  append_digits(out, static_cast<unsigned>(ymd.month()), 2);
  out += '-';
  append_digits(out, static_cast<unsigned>(ymd.day()), 2);
  if (secs == day && !dt.timed) return out;
  const date::hh_mm_ss<std::chrono::seconds> time{secs - day};
  out += ' ';
  append_digits(out, time.hours().count(), 2);
  out += ':';
  append_digits(out, time.minutes().count(), 2);
  out += ':';
  append_digits(out, time.seconds().count(), 2);
  return out;
}

// Below 10^-10 the plain form is mostly zeros after the point (1 eV in
// joules was 0.00000000000000000016): such a number prints as a wide one.
constexpr int64_t kPlainBelow = 10;

// A value past 2^96 or below 10^-10: `precision` digits after the first,
// rounded half away from zero as the plain form is, without trailing zeros
// (1.2676506e30 with 2 is 1.27e30; 1.6021e-19 with 2 is 1.6e-19).
std::string wide_scientific(const Decimal& n, uint32_t precision) {
  std::string digits = n.mantissa_digits();
  int64_t exponent = n.exponent();
  const size_t keep = static_cast<size_t>(precision) + 1;
  if (digits.size() > keep) {
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (up) {
      size_t i = keep;
      while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
      if (i == 0) {
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        ++exponent;
      } else {
        ++digits[i - 1];
      }
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = n.is_negative() ? "-" : "";
  out += digits[0];
  if (digits.size() > 1) {
    out += '.';
    out.append(digits, 1, std::string::npos);
  }
  out += 'e';
  out += std::to_string(exponent);
  return out;
}

}  // namespace

std::string scientific(const Decimal& n) {
  std::string digits = n.mantissa_digits();
  // Zero has no digits; write it as 0e0 rather than a bare "e".
  if (digits.empty()) return "0e0";
  const int64_t count = static_cast<int64_t>(digits.size());
  const int64_t scale = n.scale();
  std::string mantissa;
  int64_t exponent;
  if (count == 1) {
    mantissa = digits;
    exponent = -scale;
  } else {
    exponent = (count - 1) - scale;
    // Trailing zeros of the scale are no digits of the number here.
    digits.erase(digits.find_last_not_of('0') + 1);
    mantissa = digits.size() == 1 ? digits : digits.substr(0, 1) + "." + digits.substr(1);
  }
  return (n.is_negative() ? "-" : "") + mantissa + "e" + std::to_string(exponent);
}

std::optional<std::string> radix_text(const Decimal& n, Repr repr) {
  unsigned radix = 0;
  const char* prefix = "";
  switch (repr) {
    case Repr::Binary: radix = 2, prefix = "0b"; break;
    case Repr::Octal: radix = 8, prefix = "0o"; break;
    case Repr::Hex: radix = 16, prefix = "0x"; break;
    default: return std::nullopt;
  }
  // Sign and magnitude: the literals read every magnitude of the number type
  // as positive, so a two's complement text would read back as another number.
  const bool negative = n.trunc().is_negative();
  std::string out = negative ? "-" : "";
  out += prefix;
  out += n.radix_digits(radix);
  return out;
}

std::optional<std::string> Formatter::mixed(const Decimal& x, std::string_view unit, size_t at,
                                            uint32_t precision) const {
  if (at >= units::mixed_pairs().size() || !arithmetic_) return std::nullopt;
  const units::MixedPair& pair = units::mixed_pairs()[at];
  if (unit != pair.small) return std::nullopt;
  const std::optional<Decimal> per_big = arithmetic_->convert(Decimal::from_int(1), pair.big, pair.small).value;
  if (!per_big || per_big->is_zero()) return std::nullopt;
  // The smaller part is rounded first, so that 59.999 min shows as 1 h 0 min.
  const Decimal total = rounded_for_display(x.is_negative() ? x.neg() : x, precision);
  const std::optional<Decimal> quotient = total.div(*per_big);
  if (!quotient) return std::nullopt;
  const Decimal whole = quotient->trunc();
  const std::optional<Decimal> used = whole.mul(*per_big);
  const std::optional<Decimal> rest = used ? total.sub(*used) : std::nullopt;
  if (!rest) return std::nullopt;
  std::string out = x.is_negative() && !total.is_zero() ? "-" : "";
  if (!whole.is_zero()) out += whole.to_string() + " " + std::string(pair.big_shown) + " ";
  // 1.5 h is 1 h 30 min, not 30.0 min: the part's zeros after the point say nothing.
  std::string part = rest->to_string();
  if (part.find('.') != std::string::npos) {
    while (part.back() == '0') part.pop_back();
    if (part.back() == '.') part.pop_back();
  }
  out += part + " " + std::string(pair.small_shown);
  return out;
}

std::optional<std::string> Formatter::format(const model::Value& value, uint32_t precision) const {
  const std::optional<size_t> pair = model::mixed_pair_of(value.repr());
  if (auto number = value.number(); number && pair && value.unit()) {
    if (std::optional<std::string> text = mixed(*number, *value.unit(), *pair, precision)) return text;
  }
  if (auto number = value.number()) {
    // Seconds as a date-time and unit pairs are no notation of the number.
    const Repr repr = value.repr() <= Repr::Octal ? value.repr() : Repr::Decimal;
    const Decimal rounded = number->is_wide() ? *number : rounded_for_display(*number, precision);
    std::string text;
    if (number->is_wide()) {
      // No exact digits to write in another radix.
      if (repr == Repr::Binary || repr == Repr::Octal || repr == Repr::Hex) return std::nullopt;
      text = wide_scientific(*number, precision);
    } else if (repr == Repr::Decimal && number->scale() > kPlainBelow && !number->is_zero() &&
               number->exponent() < -kPlainBelow) {
      // With no more than kPlainBelow places the exponent cannot be below
      // its negative: its digits are not counted.
      text = wide_scientific(*number, precision);
    } else if (repr == Repr::Scientific) {
      text = scientific(rounded);
    } else if (repr != Repr::Decimal) {
      text = *radix_text(rounded, repr);
    } else {
      text = rounded.to_string();
    }
    if (auto unit = value.unit(); unit && units_) {
      std::string compound;
      std::optional<std::string_view> format;
      if (const units::UnitEntry* entry = units_->entry_of(value.unit_handle())) {
        format = entry->format;
      } else if (arithmetic_ && units::CompoundUnit::is_compound_text(*unit)) {
        compound = arithmetic_->display_of(value.unit_handle());
        format = compound;
      }
      if (format) {
        if (format->find("%@") != std::string_view::npos) return replace_all(*format, "%@", text);
        return text.append(" ").append(*format);
      }
    }
    return text;
  }
  // A date-time that took a unit ("2024-01-01 in weeks": the conversion
  // gives a unit to what has no number) is no date-time in that unit.
  if (const model::DateTime* dt = value.datetime(); dt && !value.unit()) return datetime_text(*dt);
  return std::nullopt;
}

}  // namespace ravix::format
