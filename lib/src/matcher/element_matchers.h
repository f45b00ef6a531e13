/*
 * Declares the element tests as subclasses of OneElement, which derives every Matcher query from
 * one predicate. matches and longest come from the bounds check plus accepts, may_match is ways_at
 * being nonzero, and single is true. A Sequence or AnyOf built only from these can therefore count
 * combinations instead of listing them. Each subclass overrides only accepts; OneElement's
 * overrides are final, so the derived behaviour cannot drift apart.
 */
#pragma once
// Matchers of one element: each looks only at the element at the position
// and, when it qualifies, matches position .. position + 1.

#include <optional>
#include <string>

#include "matcher/matcher.h"

namespace ravix::matcher {

class OneElement : public Matcher {
 public:
  std::vector<Match> matches(const model::ElementList& list, size_t pos) const final;
  std::optional<Match> longest(const model::ElementList& list, size_t pos) const final;
  // Exact here rather than a hint: false exactly when matches at pos is empty.
  bool may_match(const model::ElementList& list, size_t pos) const final { return ways_at(list, pos) != 0; }
  bool single() const final { return true; }
  // At most 1, since an element test has no alternatives; the bounds check comes first, so
  // list[pos] is only read in range.
  size_t ways_at(const model::ElementList& list, size_t pos) const final {
    return pos < list.size() && accepts(list[pos].value) ? 1 : 0;
  }

 protected:
  // Called only with an element that is in range.
  virtual bool accepts(const model::Value& value) const = 0;
};

class HasNumber final : public OneElement {
 protected:
  bool accepts(const model::Value& value) const override;
};

class HasUnit final : public OneElement {
 protected:
  bool accepts(const model::Value& value) const override;
};

class HasScale final : public OneElement {
 protected:
  bool accepts(const model::Value& value) const override;
};

class HasFunc final : public OneElement {
 protected:
  bool accepts(const model::Value& value) const override;
};

class HasTz final : public OneElement {
 protected:
  bool accepts(const model::Value& value) const override;
};

class HasDatetime final : public OneElement {
 protected:
  bool accepts(const model::Value& value) const override;
};

class HasRepr final : public OneElement {
 protected:
  bool accepts(const model::Value& value) const override;
};

// Any operator, or only `op`.
class IsOp final : public OneElement {
 public:
  explicit IsOp(std::optional<op::Op> op = std::nullopt) : op_(op) {}
  // Nullopt when any operator passes, so only an IsOp with a fixed operator reports one.
  std::optional<op::Op> only_op() const override { return op_; }

 protected:
  bool accepts(const model::Value& value) const override;

 private:
  std::optional<op::Op> op_;
};

class AnyElement final : public OneElement {
 protected:
  bool accepts(const model::Value& value) const override;
};

MatcherPtr has_number();
MatcherPtr has_unit();
MatcherPtr has_scale();
MatcherPtr has_func();
MatcherPtr has_tz();
MatcherPtr has_datetime();
MatcherPtr has_repr();
// Defaults to accepting any operator, like the constructor.
MatcherPtr is_op(std::optional<op::Op> op = std::nullopt);
MatcherPtr any_element();

}  // namespace ravix::matcher
