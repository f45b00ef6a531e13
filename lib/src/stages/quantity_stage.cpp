#include "stages/quantity_stage.h"

#include <utility>
#include <vector>

#include "model/thread_scratch.h"

namespace ravix::stages {

namespace {

bool has_unit(const model::Element& e) { return e.value.unit().has_value(); }
bool has_number(const model::Element& e) { return e.value.has_number(); }
bool is_quantity(const model::Element& e) { return has_number(e) && has_unit(e); }

}  // namespace

// Pairs of neighbours, left to right, each element in one pair at most: a
// number then a unit, or a unit then a number ("$ 30"). Two quantities side
// by side are a run to be summed ("2 hr 30 min"), not a number and a unit to
// be joined: joining them would silently replace the first number by the
// second. A quantity next to a bare number still joins ("5 km 3" is 3 km).
// Both forms are two elements long and can only both fit two quantities, so
// a scan of neighbours finds what a pattern search would, without building
// matches.
std::optional<model::ElementList> QuantityStage::eval(const model::ElementList& list, pipeline::EvalContext&) const {
  // The stage runs on every line and every operand: the list of joins is
  // the thread's, kept from one call to the next unless a long line made it
  // large.
  const model::ThreadScratch<std::vector<model::RangeValue>> scratch;
  struct Joins {
    std::vector<model::RangeValue>& v;
    ~Joins() {
      v.clear();
      if (v.capacity() > 64) v.shrink_to_fit();
    }
  } joins{*scratch};
  std::vector<model::RangeValue>& joined = joins.v;
  for (size_t a = 0; a + 1 < list.size();) {
    const model::Element& x = list[a];
    const model::Element& y = list[a + 1];
    std::optional<std::pair<size_t, size_t>> number_unit;  // positions of the number and of the unit
    if (!(is_quantity(x) && is_quantity(y))) {
      if (has_unit(x) && has_number(y)) {
        number_unit = {a + 1, a};
      } else if (has_number(x) && has_unit(y)) {
        number_unit = {a, a + 1};
      }
    }
    if (!number_unit) {
      ++a;
      continue;
    }
    model::Value v = list[number_unit->first].value;
    v.set_unit(list[number_unit->second].value.unit_handle());
    joined.push_back(model::RangeValue{a, a + 2, std::move(v)});
    a += 2;
  }
  if (joined.empty()) return std::nullopt;
  model::ElementList out = list;
  out.replace_each_with_value(joined);
  return out;
}

}  // namespace ravix::stages
