/*
 * Implements the one-element tests. OneElement's longest checks the bounds and then the subclass's
 * accepts, and matches wraps that result in a list of zero or one. Each subclass's accepts reads
 * one optional field or flag of the element's value, and the factories at the end hand each test
 * back as an owned MatcherPtr for the combinators to compose.
 */
#include "matcher/element_matchers.h"

namespace ravix::matcher {

// A position at or past the end yields nothing instead of reading out of range: on a list of 3,
// pos 3 gives nothing, while pos 2 with an accepted value gives {2, 3}.
std::optional<Match> OneElement::longest(const model::ElementList& list, size_t pos) const {
  if (pos >= list.size() || !accepts(list[pos].value)) return std::nullopt;
  return Match{pos, pos + 1};
}

// Built on longest, so the two always agree: the list holds that one match or is empty.
std::vector<Match> OneElement::matches(const model::ElementList& list, size_t pos) const {
  std::vector<Match> out;
  if (auto m = longest(list, pos)) out.push_back(std::move(*m));
  return out;
}

bool HasNumber::accepts(const model::Value& value) const { return value.number().has_value(); }
bool HasUnit::accepts(const model::Value& value) const { return value.unit().has_value(); }
bool HasScale::accepts(const model::Value& value) const { return value.scale().has_value(); }
bool HasFunc::accepts(const model::Value& value) const { return value.func().has_value(); }
bool HasTz::accepts(const model::Value& value) const { return value.tz().has_value(); }
// Tested against nullptr, unlike the optional-returning accessors above.
bool HasDatetime::accepts(const model::Value& value) const { return value.datetime() != nullptr; }
bool HasRepr::accepts(const model::Value& value) const { return value.has_repr(); }
// Accepts every value, so only the bounds check in longest or ways_at can reject.
bool AnyElement::accepts(const model::Value&) const { return true; }

// An element with no operator fails whether or not op_ is set.
bool IsOp::accepts(const model::Value& value) const {
  const std::optional<op::Op> op = value.op();
  return op && (!op_ || *op == *op_);
}

MatcherPtr has_number() { return std::make_unique<HasNumber>(); }
MatcherPtr has_unit() { return std::make_unique<HasUnit>(); }
MatcherPtr has_scale() { return std::make_unique<HasScale>(); }
MatcherPtr has_func() { return std::make_unique<HasFunc>(); }
MatcherPtr has_tz() { return std::make_unique<HasTz>(); }
MatcherPtr has_datetime() { return std::make_unique<HasDatetime>(); }
MatcherPtr has_repr() { return std::make_unique<HasRepr>(); }
MatcherPtr is_op(std::optional<op::Op> op) { return std::make_unique<IsOp>(op); }
MatcherPtr any_element() { return std::make_unique<AnyElement>(); }

}  // namespace ravix::matcher
