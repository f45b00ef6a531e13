/*
 * Implements the algebra of compound units: reading canonical text into terms, combining terms
 * under multiplication, division, powers and roots, and writing the canonical and display texts.
 * Parsing, times and over all add terms through multiply_term, which merges a repeated name and
 * drops a term whose exponent reaches zero, so names stay unique and no exponent is 0. Display
 * splits the terms by the sign of their exponent into a numerator and a denominator.
 */
#include "units/compound_unit.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "units/superscript.h"

namespace ravix::units {

namespace {

constexpr std::string_view kPlaceholder = "%@";

// The whole text must be the number, so "2x", an empty text and "+2" all fail, as do 0 and
// anything past kMaxExponent.
std::optional<int> parse_exponent(std::string_view text) {
  int n = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, n);
  if (ec != std::errc() || p != end || n == 0 || std::abs(n) > CompoundUnit::kMaxExponent) return std::nullopt;
  return n;
}

// The symbol of a term without its power, and whether it is a template
// (a currency sign placed around the number).
std::string symbol_text(const CompoundUnit::SymbolOf& symbol_of, std::string_view name) {
  std::optional<std::string_view> s = symbol_of ? symbol_of(name) : std::nullopt;
  if (!s || s->empty()) return std::string(name);
  return std::string(*s);
}

// With an exponent of -1 in the denominator, a "$%@" symbol gives way to the internal name, with
// no power mark.
std::string piece(const CompoundUnit::SymbolOf& symbol_of, std::string_view name, int exponent) {
  std::string s = symbol_text(symbol_of, name);
  // A template cannot take a power or stand in a denominator: the name does.
  if (s.find(kPlaceholder) != std::string::npos) s = std::string(name);
  if (exponent != 1) s += superscript(exponent);
  return s;
}

}  // namespace

// For example, "km*hr^-1" gives km to the power 1 and hr to the power -1, and "m^2*m" merges into
// m³; an empty term such as the one in "m*" or "^2" makes the whole text invalid.
std::optional<CompoundUnit> CompoundUnit::parse(std::string_view canonical) {
  CompoundUnit u;
  if (canonical.empty()) return u;
  size_t start = 0;
  for (;;) {
    // With no further '*', find returns npos, and min clamps it to the end of the text.
    const size_t end = std::min(canonical.find('*', start), canonical.size());
    std::string_view term = canonical.substr(start, end - start);
    int exponent = 1;
    if (const size_t caret = term.find('^'); caret != std::string_view::npos) {
      std::optional<int> e = parse_exponent(term.substr(caret + 1));
      if (!e) return std::nullopt;
      exponent = *e;
      term = term.substr(0, caret);
    }
    if (term.empty()) return std::nullopt;
    u.multiply_term(term, exponent);
    if (end == canonical.size()) break;
    start = end + 1;
  }
  return u;
}

int CompoundUnit::exponent_of(std::string_view name) const {
  for (const Term& t : terms_)
    if (t.name == name) return t.exponent;
  return 0;
}

bool CompoundUnit::within_power_limit() const {
  return std::all_of(terms_.begin(), terms_.end(), [](const Term& t) { return std::abs(t.exponent) <= kMaxExponent; });
}

void CompoundUnit::multiply_term(std::string_view name, int exponent) {
  if (exponent == 0) return;
  for (auto it = terms_.begin(); it != terms_.end(); ++it) {
    if (it->name != name) continue;
    it->exponent += exponent;
    // Returning straight after the erase means the invalidated iterator is never used again.
    if (it->exponent == 0) terms_.erase(it);
    return;
  }
  terms_.push_back(Term{std::string(name), exponent});
}

CompoundUnit CompoundUnit::times(const CompoundUnit& o) const {
  CompoundUnit u = *this;
  for (const Term& t : o.terms_) u.multiply_term(t.name, t.exponent);
  return u;
}

CompoundUnit CompoundUnit::over(const CompoundUnit& o) const {
  CompoundUnit u = *this;
  for (const Term& t : o.terms_) u.multiply_term(t.name, -t.exponent);
  return u;
}

// A power of 0 is no unit, since every exponent would become 0; the power limit is left to
// within_power_limit.
CompoundUnit CompoundUnit::pow(int n) const {
  CompoundUnit u;
  if (n == 0) return u;
  u.terms_ = terms_;
  for (Term& t : u.terms_) t.exponent *= n;
  return u;
}

// m⁻⁴ with n of 2 gives m⁻², because -4 % 2 is 0; m³ with n of 2 fails.
std::optional<CompoundUnit> CompoundUnit::root(int n) const {
  if (n <= 0) return std::nullopt;
  CompoundUnit u = *this;
  for (Term& t : u.terms_) {
    if (t.exponent % n != 0) return std::nullopt;
    t.exponent /= n;
  }
  return u;
}

std::string CompoundUnit::canonical() const {
  std::string out;
  for (const Term& t : terms_) {
    if (!out.empty()) out += '*';
    out += t.name;
    if (t.exponent != 1) {
      out += '^';
      out += std::to_string(t.exponent);
    }
  }
  return out;
}

// km with hr⁻¹ shows as "km/h", and kg·m⁻¹·s⁻² as "kg/(m·s²)"; a denominator's exponents are
// negated, so s⁻² shows as s².
std::string CompoundUnit::display(const SymbolOf& symbol_of) const {
  std::vector<const Term*> up, down;
  for (const Term& t : terms_) (t.exponent > 0 ? up : down).push_back(&t);

  std::string out;
  // Nothing above the line: a rate, read as written, "650 /day" for
  // 650 per day, "2.5 /s".
  if (!up.empty()) {
    // A currency sign keeps its place around the number: $%@/kg.
    if (up.front()->exponent == 1) out = symbol_text(symbol_of, up.front()->name);
    else out = piece(symbol_of, up.front()->name, up.front()->exponent);
    for (size_t i = 1; i < up.size(); ++i) out += "·" + piece(symbol_of, up[i]->name, up[i]->exponent);
  }
  if (down.empty()) return out;
  out += '/';
  if (down.size() > 1) out += '(';
  for (size_t i = 0; i < down.size(); ++i) {
    if (i > 0) out += "·";
    out += piece(symbol_of, down[i]->name, -down[i]->exponent);
  }
  if (down.size() > 1) out += ')';
  return out;
}

// Since names are unique within a unit, equal sizes plus a match for every name of this side prove
// the same set of terms.
bool CompoundUnit::operator==(const CompoundUnit& o) const {
  if (terms_.size() != o.terms_.size()) return false;
  for (const Term& t : terms_)
    if (o.exponent_of(t.name) != t.exponent) return false;
  return true;
}

}  // namespace ravix::units
