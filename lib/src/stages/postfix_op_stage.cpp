#include "stages/postfix_op_stage.h"

#include <array>

#include "fns/math_fns.h"
#include "op/op_names.h"

namespace ravix::stages {

namespace {

// Superscript digits 0-9 in UTF-8.
constexpr std::array<std::string_view, 10> kDigits = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
constexpr std::string_view kMinusSign = "⁻";
constexpr std::string_view kPlusSign = "⁺";

// value^n for a number without a unit; a unit raised to a power is a unit
// of another dimension, which this stage does not make.
std::optional<model::Value> power(const model::Value& base, std::string_view exponent_text) {
  auto x = base.number();
  auto n = superscript_exponent(exponent_text);
  if (!x || !n || base.unit()) return std::nullopt;
  auto r = x->powi(*n);
  if (!r) return model::Value::error(x->is_zero() ? ErrorKind::DivisionByZero : ErrorKind::Overflow);
  model::Value out = base;
  out.set_number(*r);
  return out;
}

std::optional<model::Value> apply(const model::Element& operand, const model::Element& op) {
  const std::optional<op::Op> name = op.value.op();
  if (!name || !operand.value.number()) return std::nullopt;
  if (*name == op::Op::Factorial) return fns::math::factorial_of(operand.value);
  if (*name == op::Op::Superscript) return power(operand.value, op.attr_text.range().as_str());
  return std::nullopt;
}

}  // namespace

std::optional<int64_t> superscript_exponent(std::string_view text) {
  bool negative = false;
  if (text.starts_with(kMinusSign)) {
    negative = true;
    text.remove_prefix(kMinusSign.size());
  } else if (text.starts_with(kPlusSign)) {
    text.remove_prefix(kPlusSign.size());
  }
  if (text.empty()) return std::nullopt;
  int64_t n = 0;
  while (!text.empty()) {
    size_t d = 0;
    while (d < kDigits.size() && !text.starts_with(kDigits[d])) ++d;
    if (d == kDigits.size() || n > 100000000) return std::nullopt;
    n = n * 10 + static_cast<int64_t>(d);
    text.remove_prefix(kDigits[d].size());
  }
  return negative ? -n : n;
}

std::optional<model::ElementList> PostfixOpStage::eval(const model::ElementList& list, pipeline::EvalContext&) const {
  std::optional<model::ElementList> out;
  // Left to right, and again at the same place after a replacement, so that
  // chains apply in order: 3!! is (3!)!.
  for (size_t i = 0; i + 1 < (out ? *out : list).size();) {
    const model::ElementList& cur = out ? *out : list;
    std::optional<model::Value> v = apply(cur[i], cur[i + 1]);
    if (!v) {
      ++i;
      continue;
    }
    if (!out) out = list;
    const bool failed = v->is_error();
    out->replace_with_value(i, i + 2, std::move(*v));
    if (failed) break;
  }
  return out;
}

}  // namespace ravix::stages
