#include "stages/written_unit_stage.h"

#include "model/extraction_priority.h"
#include "op/op_names.h"
#include "stages/written_elements.h"

#include <string>
#include <variant>
#include <vector>

#include "units/unknown_unit.h"

namespace ravix::stages {

namespace {

using model::Element;
using model::ElementList;

using namespace written;

// A written word that joins two units: "per" divides, a middle dot multiplies.
enum class Joiner { None, Times, Over };
Joiner joiner_of(const Element& e) {
  if (is_op(e, op::Op::Divide)) return Joiner::Over;
  if (is_op(e, op::Op::Times)) return Joiner::Times;
  if (!is_plain(e)) return Joiner::None;
  const std::string_view w = trimmed(e.attr_text.range().as_str());
  if (w == "per") return Joiner::Over;
  if (w == "·" || w == "⋅") return Joiner::Times;
  return Joiner::None;
}

// "5 apples in kg": the word between the number and the conversion.
std::optional<std::string> unknown_source_word(const ElementList& list) {
  for (size_t i = 0; i + 2 < list.size(); ++i) {
    if (!is_bare_number(list[i]) || !is_plain(list[i + 1]) || !is_op(list[i + 2], op::Op::Convert)) continue;
    const std::string_view word = trimmed(list[i + 1].attr_text.range().as_str());
    if (word.empty()) continue;
    const size_t target = skip_gaps(list, i + 3);
    if (target < list.size() && list[target].value.unit()) return std::string(word);
  }
  return std::nullopt;
}

// "m2", but not the mark of 6' 2" followed by its inches.
bool ends_in_letter(const Element& e) {
  const std::string_view t = e.attr_text.range().as_str();
  return !t.empty() && ((t.back() >= 'a' && t.back() <= 'z') || (t.back() >= 'A' && t.back() <= 'Z'));
}

class ChainReader {
 public:
  ChainReader(const ElementList& list, const units::UnitArithmetic& arithmetic, const units::UnitManager& units)
      : list_(list), arithmetic_(arithmetic), units_(units) {}

  // The unit written from `start` (a bare unit), and the end of its
  // elements; nothing when it is one plain unit.
  struct Chain {
    std::string unit;
    size_t end;
  };
  std::optional<Chain> read(size_t start) const {
    if (!may_extend(start)) return std::nullopt;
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
        if (touch(list_[end - 1], list_[join_at]) || !is_bare_unit(list_[join_at])) break;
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
  // Whether anything after the unit at `start` can make it more than one
  // unit: a power, a number touching it, a joining word or sign, or a
  // second unit. Most units stand alone; their chain is not built.
  bool may_extend(size_t start) const {
    const size_t end = start + 1;
    if (end >= list_.size()) return false;
    if (is_op(list_[end], op::Op::Power) || is_bare_number(list_[end])) return true;
    const size_t join_at = skip_gaps(list_, end);
    if (join_at >= list_.size()) return false;
    return joiner_of(list_[join_at]) != Joiner::None || is_bare_unit(list_[join_at]);
  }

  // A power written after the unit: "^2", or a digit right after the
  // letters ("m2", "ft3"). Not for a currency written as one: "$2" is two
  // dollars (a name that holds one is raised like any unit).
  bool raise(std::string& unit, size_t& end, const Element& unit_element) const {
    std::optional<int64_t> n;
    size_t taken = 0;
    if (end + 1 < list_.size() && is_op(list_[end], op::Op::Power) && is_bare_number(list_[end + 1])) {
      n = list_[end + 1].value.integer();
      taken = 2;
    } else if (end < list_.size() && is_bare_number(list_[end]) && (unit_element.value.is_spelled() || !units_.is_currency(*unit_element.value.unit())) &&
               ends_in_letter(unit_element) && touch(unit_element, list_[end])) {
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
  const units::UnitManager& units_;
};

bool is_middle_dot(const Element& e) {
  if (!is_plain(e)) return false;
  const std::string_view w = trimmed(e.attr_text.range().as_str());
  return w == "\u00B7" || w == "\u22C5";
}

// What a unit written after "/" or "per" divides: a value or a closing
// bracket, not an operator.
bool divides(const ElementList& list, size_t slash) {
  const size_t left = previous_value(list, slash);
  if (left == std::string_view::npos) return false;
  const Element& e = list[left];
  return !e.value.op() || is_op(e, op::Op::Close);
}

// Whether the "/" or "per" at `slash` opens a conversion's target.
bool is_target_start(const ElementList& list, size_t slash) {
  const size_t left = previous_value(list, slash);
  return left != std::string_view::npos && is_op(list[left], op::Op::Convert) &&
         (is_plain(list[slash]) ? trimmed(list[slash].attr_text.range().as_str()).size() == 3 : true);
}

}  // namespace

std::optional<ElementList> WrittenUnitStage::eval(const ElementList& list, pipeline::EvalContext&) const {
  if (std::optional<std::string> word = unknown_source_word(list)) {
    ElementList out = list;
    out.replace_with_value(0, out.size(), units::unknown_unit(*word));
    return out;
  }
  const ChainReader reader(list, *arithmetic_, *units_);
  std::vector<model::RangeValue> chains;
  for (size_t i = 0; i < list.size(); ++i) {
    if (!is_bare_unit(list[i])) continue;
    size_t before = previous_value(list, i);
    if (before == std::string_view::npos) continue;
    // "36·km/h": a middle dot between a number and its unit multiplies.
    if (is_middle_dot(list[before])) {
      const size_t number = previous_value(list, before);
      if (number != std::string_view::npos && is_bare_number(list[number])) before = number;
    }
    // A unit after "/" or "per" with no number of its own is one of it:
    // "650 per day", "$85/h", "15 tiles per m2" (the words before "per" are
    // a label).
    const bool per = ends_with_per(list[before]);
    const bool slash = per || is_op(list[before], op::Op::Divide);
    // "in /week", "in per week": the target is the unit's reciprocal.
    if (slash && is_target_start(list, before)) {
      std::optional<ChainReader::Chain> chain = reader.read(i);
      const size_t end = chain ? chain->end : i + 1;
      auto p = arithmetic_->product("", chain ? std::string_view(chain->unit) : *list[i].value.unit(), true);
      const units::ScaledUnit* s = std::get_if<units::ScaledUnit>(&p);
      if (!s || !(s->multiplier == Decimal::from_int(1))) continue;
      chains.push_back(model::RangeValue{before, end, model::Value{}.with_unit(s->unit)});
      i = end - 1;
      continue;
    }
    if (slash && divides(list, before)) {
      std::optional<ChainReader::Chain> chain = reader.read(i);
      const size_t end = chain ? chain->end : i + 1;
      const size_t after = skip_gaps(list, end);
      if (after < list.size() && list[after].value.has_number()) continue;
      if (per)
        chains.push_back(model::RangeValue{before, before + 1,
                                           model::Value{}.with_op(op::Op::Divide)});
      model::Value one = model::Value{}.with_number(Decimal::from_int(1));
      one.set_unit(chain ? units::Unit(chain->unit) : list[i].value.unit_handle());
      chains.push_back(model::RangeValue{i, end, std::move(one)});
      i = end - 1;
      continue;
    }
    // Only where a unit is expected: after a number, or as the target of a
    // conversion.
    if (!is_bare_number(list[before]) && !is_op(list[before], op::Op::Convert)) continue;
    std::optional<ChainReader::Chain> chain = reader.read(i);
    if (!chain) continue;
    chains.push_back(model::RangeValue{
        i, chain->end, model::Value{}.with_unit(chain->unit)});
    i = chain->end - 1;
  }
  if (chains.empty()) return std::nullopt;
  ElementList out = list;
  out.replace_each_with_value(std::move(chains));
  return out;
}

}  // namespace ravix::stages
