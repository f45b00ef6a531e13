/*
 * Builds unit definitions from the built-in and locale vocabularies, and stops the program when
 * the built-in vocabulary lacks a key it needs. make_unit derives its keys from the entry key,
 * must find the built-in format, and takes the locale words and format only when present.
 */
#include "units/unit_def.h"

#include <cstdio>
#include <cstdlib>

namespace ravix::units {

void internal_error(std::string_view what) {
  // The length is passed with %.* because a string_view need not end in a null character.
  std::fprintf(stderr, "internal error: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

void missing_builtin_key(std::string_view key) {
  internal_error("the built-in vocabulary lacks \"" + std::string(key) + "\"");
}

std::string_view require_builtin(const locale::Localizer& loc, std::string_view key) {
  std::optional<std::string_view> v = loc.builtin().get(key);
  if (!v) missing_builtin_key(key);
  // *v is reached only when the value exists, since missing_builtin_key never returns.
  return *v;
}

std::vector<std::string> split_entry(const locale::StringsParser& table, std::string_view key) {
  std::optional<std::string_view> v = table.get(key);
  if (!v) return {};
  return locale::split_variants(*v);
}

UnitDef make_unit(const locale::Localizer& loc, std::string name, std::string base, const Decimal& factor,
                  std::string_view key) {
  const std::string format_key = std::string(key) + ".format";
  const std::string words_key = std::string(key) + ".variants";
  UnitDef u;
  u.name = std::move(name);
  u.base = std::move(base);
  u.factor = factor;
  u.format = require_builtin(loc, format_key);
  u.builtin_variants = split_entry(loc.builtin(), words_key);
  // Without a locale format the field stays empty and the built-in format is the only one.
  if (std::optional<std::string_view> lf = loc.locale().get(format_key)) u.local_format = std::string(*lf);
  u.variants = split_entry(loc.locale(), words_key);
  return u;
}

}  // namespace ravix::units
