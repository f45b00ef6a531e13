#pragma once
// Generated units: SI and binary prefixes (kilometre, mebibyte) and the area
// and volume powers of a length (square foot, cubic inch).

#include <span>
#include <string_view>

#include "units/unit_def.h"

namespace ravix::units {

struct Prefix {
  std::string_view name;    // localization keys name + ".prefix" / ".symbol"
  std::string_view symbol;  // forms internal names only
  int exponent;             // power of the radix
};

// yocto .. yotta, no row for 10^0.
std::span<const Prefix> si_prefixes();
// kibi .. yobi, powers of 1024.
std::span<const Prefix> binary_prefixes();

// The prefixed unit; a factor beyond the decimal range makes it its own base.
UnitDef with_prefix(const locale::Localizer& loc, const UnitDef& unit, const Prefix& prefix, int radix);

// The templates of one power, n = 2 with template key "area", n = 3 with
// "volume": read once for a whole run of lengths, not once per length.
struct PowerTemplates {
  PowerTemplates(const locale::Localizer& loc, int n, std::string_view template_key);
  int n;
  std::string suffix;
  std::string_view format;                       // built-in, always present
  std::optional<std::string_view> local_format;  // from the locale file, if any
  std::vector<std::string> builtin_templates, local_templates;
};
// The unit raised to the power, named and worded by the templates.
UnitDef with_power(const UnitDef& unit, const PowerTemplates& power);

}  // namespace ravix::units
