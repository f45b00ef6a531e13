#pragma once
// Runs a Decimal operation named as in the test tables and the fixture
// ("add", "div", "sqrt", "parse", …) on operand texts.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "decimal/decimal.h"

namespace ravix::decimal::test {

// Text of a failed operation in the tables; the fixture's failure words
// ("overflow", "divzero", "invalid") all mean the same to the type.
inline constexpr std::string_view kFails = "fails";

inline std::string expected_text(std::string_view expected) {
  for (const std::string_view word : {"overflow", "divzero", "invalid"}) {
    if (expected == word) return std::string(kFails);
  }
  return std::string(expected);
}

// The result text (keeping its scale), kFails for nothing, or nothing when
// the operation name is unknown or an operand does not parse.
inline std::optional<std::string> run_op(std::string_view op,
                                         const std::vector<std::string>& args) {
  using Binary = std::optional<Decimal> (Decimal::*)(const Decimal&) const;
  using Unary = std::optional<Decimal> (Decimal::*)() const;
  struct BinaryOp {
    std::string_view name;
    Binary fn;
  };
  struct UnaryOp {
    std::string_view name;
    Unary fn;
  };
  static constexpr BinaryOp kBinary[] = {{"add", &Decimal::add}, {"sub", &Decimal::sub},
                                         {"mul", &Decimal::mul}, {"div", &Decimal::div},
                                         {"rem", &Decimal::rem}, {"pow", &Decimal::pow},
                                         {"gcd", &Decimal::gcd}, {"lcm", &Decimal::lcm}};
  static constexpr UnaryOp kUnary[] = {
      {"sqrt", &Decimal::sqrt},   {"ln", &Decimal::ln},       {"exp", &Decimal::exp},
      {"log2", &Decimal::log2},   {"log10", &Decimal::log10}, {"asinh", &Decimal::asinh},
      {"acosh", &Decimal::acosh}, {"atanh", &Decimal::atanh}, {"factorial", &Decimal::factorial}};

  const auto text = [](const std::optional<Decimal>& d) {
    return d ? d->to_string() : std::string(kFails);
  };
  if (op == "parse" && args.size() == 1) return text(Decimal::parse(args[0]));
  if (op == "parse_scientific" && args.size() == 1) return text(Decimal::parse_scientific(args[0]));

  std::vector<Decimal> values;
  for (const auto& a : args) {
    // An operand in the wide form is written d.ddde<exponent>.
    const auto v = a.find('e') != std::string::npos ? Decimal::parse_scientific(a) : Decimal::parse(a);
    if (!v) return std::nullopt;
    values.push_back(*v);
  }
  if (op == "atan2" && values.size() == 2) return text(Decimal::atan2(values[0], values[1]));
  for (const auto& b : kBinary) {
    if (b.name == op && values.size() == 2) return text((values[0].*b.fn)(values[1]));
  }
  for (const auto& u : kUnary) {
    if (u.name == op && values.size() == 1) return text((values[0].*u.fn)());
  }
  return std::nullopt;
}

}  // namespace ravix::decimal::test
