#pragma once
// The places where a list may be split at an operator: every operator with a
// precedence that has an operand on both sides, and a conversion word after
// such an operator (precedence 0, the loosest). An operator at either end or
// right after another operator is a sign (3 * -4), not a split point.

#include <memory>

#include "matcher/matcher.h"
#include "op/op_names.h"
#include "op/op_registry.h"

namespace ravix::op {

class SplitOpMatcher final : public matcher::Matcher {
 public:
  explicit SplitOpMatcher(std::shared_ptr<const OpRegistry> registry);

  std::vector<matcher::Match> matches(const model::ElementList& list, size_t pos) const override;
  // fn(at, split rule) for each split point from `pos` on, in order: what
  // the split stage needs, without a match object per operator.

  template <class Fn>
  void for_each_split_point(const model::ElementList& list, size_t pos, Fn&& fn) const {
    const size_t first = pos > 1 ? pos : 1;
    if (first >= list.size()) return;
    bool op_before = list[first - 1].value.op().has_value();
    bool arithmetic_before = false;
    for (size_t i = first; i + 1 < list.size(); ++i) {
      const std::optional<Op> op = list[i].value.op();
      if (op && !op_before) {
        if (const OpRegistry::Split* rule = registry_->split(*op)) {
          fn(i, *rule);
          arithmetic_before = true;
        } else if (arithmetic_before && *op == Op::Convert) {
          // A conversion applies to all that comes before it ("1 mile / 8
          // min in km/h"), so after arithmetic it is the loosest split. A
          // conversion of one quantity needs no split.
          static constexpr OpRegistry::Split kLoosest{Op::Convert, 0, false, true};
          fn(i, kLoosest);
        }
      }
      op_before = op.has_value();
    }
  }

 private:
  // The registry is filled after the stages are built, so the operator
  // names are checked against it at match time.
  std::shared_ptr<const OpRegistry> registry_;
};

}  // namespace ravix::op
