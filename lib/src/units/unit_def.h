#pragma once
// One unit definition as the catalogue builds it: internal name, the unit it
// is defined against, the factor to that unit, and its words and display
// formats from both vocabularies.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "decimal/decimal.h"
#include "locale/localizer.h"

namespace ravix::units {

struct UnitDef {
  std::string name;
  std::string base;  // a base unit names itself
  std::vector<std::string> variants;  // locale words; empty without a locale file
  std::string format;  // built-in display template
  std::vector<std::string> builtin_variants;
  std::optional<std::string> local_format;
  Decimal factor;  // one of this unit equals `factor` of `base`
};

// Words and formats of `key` (".format", ".variants"). The built-in table
// must hold the format key.
UnitDef make_unit(const locale::Localizer& loc, std::string name, std::string base, const Decimal& factor,
                  std::string_view key);

// The build is defective (the embedded vocabulary lacks a key, a built-in
// factor does not parse): no calculator can be assembled.
[[noreturn]] void internal_error(std::string_view what);
[[noreturn]] void missing_builtin_key(std::string_view key);

// The built-in value of `key`; stops assembly when it is missing.
std::string_view require_builtin(const locale::Localizer& loc, std::string_view key);

// Value of `key` split at every comma, without trimming; empty when absent.
std::vector<std::string> split_entry(const locale::StringsParser& table, std::string_view key);

}  // namespace ravix::units
