#include "eval/decimal_unit.h"

#include "matcher/combinators.h"
#include "matcher/element_matchers.h"
#include "matcher/finder.h"

namespace ravix::eval {

namespace {

constexpr uint32_t kNumber = 1;
constexpr uint32_t kUnit = 2;

bool is_quantity(const text::Element& e) { return e.value.number() && e.value.unit(); }

// Two quantities side by side are a run to be summed ("2 hr 30 min"), not a
// number and a unit to be joined: joining them would silently replace the
// first number by the second. A quantity next to a bare number still joins
// ("5 km 3" is 3 km).
class NotTwoQuantities final : public matcher::Matcher {
 public:
  explicit NotTwoQuantities(matcher::MatcherPtr inner) : inner_(std::move(inner)) {}
  std::vector<matcher::Match> matches(const text::ElementList& list, size_t pos) const override {
    std::vector<matcher::Match> out = inner_->matches(list, pos);
    std::erase_if(out, [&](const matcher::Match& m) {
      return m.end == m.start + 2 && is_quantity(list[m.start]) && is_quantity(list[m.start + 1]);
    });
    return out;
  }
  bool may_match(const text::ElementList& list, size_t pos) const override { return inner_->may_match(list, pos); }

 private:
  matcher::MatcherPtr inner_;
};

// Whether a number and a unit stand side by side anywhere: the pattern needs
// such a pair, and most lists (a chain of plain numbers and operators) have
// none, which a scan finds far cheaper than the matcher.
bool has_joinable_pair(const text::ElementList& list) {
  bool number_before = false, unit_before = false;
  for (const text::Element& e : list) {
    const bool number = e.value.has_number(), unit = e.value.unit().has_value();
    if ((number_before && unit) || (unit_before && number)) return true;
    number_before = number;
    unit_before = unit;
  }
  return false;
}

}  // namespace

DecimalUnitEvaluator::DecimalUnitEvaluator() {
  using namespace matcher;
  pattern_ = std::make_unique<NotTwoQuantities>(
      any_of(list(sequence(list(group(kNumber, has_number()), group(kUnit, has_unit()))),
                  sequence(list(group(kUnit, has_unit()), group(kNumber, has_number()))))));
}

std::optional<text::ElementList> DecimalUnitEvaluator::eval(const text::ElementList& list, EvalContext&) const {
  if (!has_joinable_pair(list)) return std::nullopt;
  std::vector<matcher::Match> found = matcher::find_all_matches(*pattern_, list, 0);
  if (found.empty()) return std::nullopt;
  std::vector<text::RangeValue> joined;
  joined.reserve(found.size());
  for (const matcher::Match& m : found) {
    text::Value v = list[m.captures.at(kNumber).front().first].value;
    v.set_unit(std::string(*list[m.captures.at(kUnit).front().first].value.unit()));
    joined.push_back(text::RangeValue{m.start, m.end, std::move(v)});
  }
  text::ElementList out = list;
  out.replace_each_with_value(std::move(joined));
  return out;
}

}  // namespace ravix::eval
