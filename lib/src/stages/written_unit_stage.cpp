#include "stages/written_unit_stage.h"

#include <string>
#include <variant>
#include <vector>

#include "units/unknown_unit.h"

namespace ravix::stages {

namespace {

using model::Element;
using model::ElementList;

constexpr std::string_view kInch = "inch";
constexpr int64_t kUnitPriority = 10;

std::string_view trimmed(std::string_view s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string_view::npos) return {};
  const size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

bool is_plain(const Element& e) { return e.value.empty(); }
bool is_gap(const Element& e) { return is_plain(e) && trimmed(e.attr_text.range().as_str()).empty(); }
bool is_op(const Element& e, std::string_view op) {
  std::optional<std::string_view> o = e.value.op();
  return o && *o == op;
}
bool is_bare_number(const Element& e) { return e.value.has_number() && !e.value.unit(); }
bool is_bare_unit(const Element& e) { return e.value.unit() && !e.value.has_number(); }

// The next element from i on that is not a gap of spaces; size() when none.
size_t skip_gaps(const ElementList& list, size_t i) {
  while (i < list.size() && is_gap(list[i])) ++i;
  return i;
}
// The previous element before i that is not a gap; npos when none.
size_t previous_value(const ElementList& list, size_t i) {
  while (i > 0) {
    --i;
    if (!is_gap(list[i])) return i;
  }
  return std::string_view::npos;
}

// A written word that joins two units: "per" divides, a middle dot multiplies.
enum class Joiner { None, Times, Over };
Joiner joiner_of(const Element& e) {
  if (is_op(e, "/")) return Joiner::Over;
  if (is_op(e, "*")) return Joiner::Times;
  if (!is_plain(e)) return Joiner::None;
  const std::string_view w = trimmed(e.attr_text.range().as_str());
  if (w == "per") return Joiner::Over;
  if (w == "·" || w == "⋅") return Joiner::Times;
  return Joiner::None;
}

// "in" after a bare number, with another conversion word after it: the inch.
void read_inches(ElementList& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (!is_op(list[i], "in")) continue;
    const size_t before = previous_value(list, i);
    const size_t after = skip_gaps(list, i + 1);
    if (before == std::string_view::npos || !is_bare_number(list[before])) continue;
    if (after >= list.size() || !is_op(list[after], "in")) continue;
    list.replace_with_value(i, i + 1, model::Value{}.with_unit(kInch).with_priority(kUnitPriority));
  }
}

// "5 apples in kg": the word between the number and the conversion.
std::optional<std::string> unknown_source_word(const ElementList& list) {
  for (size_t i = 0; i + 2 < list.size(); ++i) {
    if (!is_bare_number(list[i]) || !is_plain(list[i + 1]) || !is_op(list[i + 2], "in")) continue;
    const std::string_view word = trimmed(list[i + 1].attr_text.range().as_str());
    if (word.empty()) continue;
    const size_t target = skip_gaps(list, i + 3);
    if (target < list.size() && list[target].value.unit()) return std::string(word);
  }
  return std::nullopt;
}

class ChainReader {
 public:
  ChainReader(const ElementList& list, const units::UnitArithmetic& arithmetic)
      : list_(list), arithmetic_(arithmetic) {}

  // The unit written from `start` (a bare unit), and the end of its
  // elements; nothing when it is one plain unit.
  struct Chain {
    std::string unit;
    size_t end;
  };
  std::optional<Chain> read(size_t start) const {
    std::string unit(*list_[start].value.unit());
    size_t end = start + 1;
    bool compound = raise(unit, end, list_[start]);
    for (;;) {
      const size_t join_at = skip_gaps(list_, end);
      if (join_at >= list_.size()) break;
      Joiner j = joiner_of(list_[join_at]);
      size_t next = skip_gaps(list_, j == Joiner::None ? join_at : join_at + 1);
      // "N m": two units side by side, when nothing follows that makes the
      // second one a unit of its own quantity.
      if (j == Joiner::None) {
        if (join_at == end || !is_bare_unit(list_[join_at])) break;
        const size_t after = skip_gaps(list_, join_at + 1);
        if (after < list_.size() && (list_[after].value.unit() || list_[after].value.has_number())) break;
        j = Joiner::Times;
        next = join_at;
      }
      if (next >= list_.size() || !is_bare_unit(list_[next])) break;
      std::string right(*list_[next].value.unit());
      size_t right_end = next + 1;
      raise(right, right_end, list_[next]);
      // A number after the unit makes it a quantity of its own ("$ 3").
      const size_t after = skip_gaps(list_, right_end);
      if (after < list_.size() && list_[after].value.has_number()) break;
      auto p = arithmetic_.product(unit, right, j == Joiner::Over);
      const units::ScaledUnit* s = std::get_if<units::ScaledUnit>(&p);
      // Written units combine as written; a merge that would change the
      // number (km/m) is no unit anyone writes.
      if (!s || !(s->multiplier == Decimal::from_int(1)) || s->unit.empty()) break;
      unit = s->unit;
      end = right_end;
      compound = true;
    }
    if (!compound) return std::nullopt;
    return Chain{unit, end};
  }

 private:
  // A power written after the unit: "^2", or a digit right after the
  // letters ("m2", "ft3"). Not for currencies: "$2" is two dollars.
  bool raise(std::string& unit, size_t& end, const Element& unit_element) const {
    std::optional<int64_t> n;
    size_t taken = 0;
    if (end + 1 < list_.size() && is_op(list_[end], "exp") && is_bare_number(list_[end + 1])) {
      n = list_[end + 1].value.integer();
      taken = 2;
    } else if (end < list_.size() && is_bare_number(list_[end]) && unit_element.value.priority() >= 0 &&
               list_[end].attr_text.range().start == unit_element.attr_text.range().end()) {
      const std::string_view digits = list_[end].attr_text.range().as_str();
      if (digits == "2" || digits == "3") n = digits[0] - '0';
      taken = 1;
    }
    if (!n) return false;
    auto p = arithmetic_.power(unit, Decimal::from_int(*n));
    const units::ScaledUnit* s = std::get_if<units::ScaledUnit>(&p);
    if (!s) return false;
    unit = s->unit;
    end += taken;
    return true;
  }

  const ElementList& list_;
  const units::UnitArithmetic& arithmetic_;
};

}  // namespace

std::optional<ElementList> WrittenUnitStage::eval(const ElementList& list, pipeline::EvalContext&) const {
  if (std::optional<std::string> word = unknown_source_word(list)) {
    ElementList out = list;
    out.replace_with_value(0, out.size(), units::unknown_unit(*word));
    return out;
  }
  ElementList out = list;
  read_inches(out);
  const ChainReader reader(out, *arithmetic_);
  std::vector<model::RangeValue> chains;
  for (size_t i = 0; i < out.size(); ++i) {
    if (!is_bare_unit(out[i])) continue;
    // Only where a unit is expected: after a number, or as the target of a
    // conversion.
    const size_t before = previous_value(out, i);
    if (before == std::string_view::npos) continue;
    if (!is_bare_number(out[before]) && !is_op(out[before], "in")) continue;
    std::optional<ChainReader::Chain> chain = reader.read(i);
    if (!chain) continue;
    chains.push_back(model::RangeValue{
        i, chain->end, model::Value{}.with_unit(chain->unit).with_priority(kUnitPriority)});
    i = chain->end - 1;
  }
  if (chains.empty()) {
    if (out.same_storage(list)) return std::nullopt;
    return out;
  }
  out.replace_each_with_value(std::move(chains));
  return out;
}

}  // namespace ravix::stages
