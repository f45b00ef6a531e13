#pragma once
// The expressions the benchmarks time, one per feature family, shared by the
// library benchmark and the libqalculate comparison so that both time the same
// text. Dates and date-times are fixed so that a run does not depend on the
// clock; currencies need the rates of kBenchRates applied first. A line break
// separates the lines of one computation (variables live across them).

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace ravix::bench {

struct CorpusEntry {
  std::string_view family;
  std::string_view text;
  // libqalculate's spelling of the same computation, empty when it has no
  // equivalent (ravix's phrasing is not its syntax everywhere).
  std::string_view qalc;
};

// A small, fixed rates document (per US dollar).
inline constexpr std::string_view kBenchRates =
    R"({"result":"success","base_code":"USD","rates":{"USD":1,"EUR":0.92,"GBP":0.79,"JPY":151.5,"CHF":0.88,"TRY":32}})";

inline constexpr auto kCorpus = std::to_array<CorpusEntry>({
    // arithmetic
    {"arith", "2 + 3 * 4", "2 + 3 * 4"},
    {"arith", "(2 + 3) * 4", "(2 + 3) * 4"},
    {"arith", "((1 + 2) * (3 + 4))", "((1 + 2) * (3 + 4))"},
    {"arith", "7 / 2", "7 / 2"},
    {"arith", "1 / 3", "1 / 3"},
    {"arith", "2 ^ 10", "2 ^ 10"},
    {"arith", "8 - 3 - 2", "8 - 3 - 2"},
    {"arith", "7.5 mod 2", "7.5 mod 2"},
    {"arith", "1,234.5 * 2", "1234.5 * 2"},
    {"arith", "2 billion", "2 * 10^9"},
    // signs
    {"sign", "3 - -2", "3 - -2"},
    {"sign", "3 * -4", "3 * -4"},
    {"sign", "-(2 + 3)", "-(2 + 3)"},
    {"sign", "minus 5", ""},
    // literals
    {"literal", "0xff + 1", "0xff + 1"},
    {"literal", "0b1011", "0b1011"},
    {"literal", "0o17", "0o17"},
    {"literal", "2.5e3", "2.5e3"},
    {"literal", "1 000 000", ""},
    // representations
    {"repr", "255 in hex", "255 to hex"},
    {"repr", "255 in binary", "255 to bin"},
    {"repr", "0xff in decimal", "0xff to dec"},
    {"repr", "1500 in sci", ""},
    // operators in words and symbols
    {"op", "12 & 10", "12 & 10"},
    {"op", "12 | 3", "12 | 3"},
    {"op", "1 << 4", "1 << 4"},
    {"op", "6 xor 3", "6 xor 3"},
    {"op", "2 Times 3", "2 times 3"},
    {"op", "10 and 5", ""},
    // variables over two lines
    {"var", "price = 2\nprice * 3", "price := 2\nprice * 3"},
    {"var", "my rate = 5\nmy rate * 2", ""},
    // units and conversions
    {"unit", "5 km in miles", "5 km to miles"},
    {"unit", "5 km + 300 m in miles", "5 km + 300 m to miles"},
    {"unit", "1 kg + 500 g", "1 kg + 500 g"},
    {"unit", "1 ft in inch", "1 ft to inch"},
    {"unit", "5 ft 3 inch", "5 ft + 3 inch"},
    {"unit", "2 h 30 min", "2 h + 30 min"},
    {"unit", "1 acre in sqft", "1 acre to ft^2"},
    {"unit", "2 ha in acres", "2 ha to acres"},
    {"unit", "1 litre in cc", "1 L to cm^3"},
    {"unit", "1 MB in kB", "1 MB to kB"},
    {"unit", "90 degree in radian", "90 deg to rad"},
    {"unit", "1 week in days", "1 week to days"},
    {"unit", "10 km / 2 km", "10 km / (2 km)"},
    {"unit", "5 apples + 3 pears", ""},
    // temperature
    {"temp", "100 celsius in fahrenheit", "100 oC to oF"},
    {"temp", "-40 °F in °C", "-40 °F to °C"},
    {"temp", "0 K in °C", "0 K to °C"},
    // scales
    {"scale", "5 k", ""},
    {"scale", "2 thousand km in m", "2000 km to m"},
    // percentages
    {"percent", "20% of 50", "20% * 50"},
    {"percent", "20% off 50", "50 - 20% * 50"},
    {"percent", "20% on 50", "50 + 20% * 50"},
    {"percent", "200 + 10%", "200 + 10%"},
    {"percent", "20 as a % of 50", "20 / 50 to %"},
    {"percent", "20% of what is 10", ""},
    {"percent", "15% of 80 km", "15% * 80 km"},
    // functions
    {"func", "sqrt(16) * 2", "sqrt(16) * 2"},
    {"func", "cbrt(27)", "cbrt(27)"},
    {"func", "log(100)", "log10(100)"},
    {"func", "abs(-5)", "abs(-5)"},
    {"func", "floor(1.2)", "floor(1.2)"},
    {"func", "cos(0)", "cos(0)"},
    // dates with fixed dates
    {"date", "2023-12-31 + 1 day", "\"2023-12-31\" + 1 day"},
    {"date", "2024-03-01 - 1 day", "\"2024-03-01\" - 1 day"},
    {"date", "2024-01-01 + 1 year", ""},
    {"date", "2024-03-01 + 36 hours", ""},
    {"date", "2024-03-15 14:30 + 90", ""},
    // time zones with fixed date-times
    {"tz", "2024-07-01 12:00 in Europe/Berlin", ""},
    {"tz", "2024-01-15 12:00 in America/New_York", ""},
    {"tz", "2024-03-15 14:30 in Asia/Tokyo", ""},
    // currencies (after kBenchRates)
    {"currency", "30 USD in EUR", ""},
    {"currency", "10 USD + 5 EUR", ""},
    {"currency", "1 GBP in JPY", ""},
    {"currency", "$30 in EUR", ""},
});

// Splits a corpus entry into the lines of one computation.
inline std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    lines.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

}  // namespace ravix::bench
