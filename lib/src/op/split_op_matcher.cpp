#include "op/split_op_matcher.h"

#include "matcher/element_matchers.h"
#include "matcher/finder.h"

namespace ravix::op {

SplitOpMatcher::SplitOpMatcher(std::shared_ptr<const OpRegistry> registry)
    : registry_(std::move(registry)), any_op_(matcher::is_op()) {}

std::vector<matcher::Match> SplitOpMatcher::matches(const text::ElementList& list, size_t pos) const {
  std::vector<matcher::Match> out;
  for (matcher::Match& m : matcher::find_all_matches(*any_op_, list, pos)) {
    const size_t i = m.start;
    if (i == 0 || i + 1 >= list.size()) continue;
    if (list[i - 1].value.op()) continue;
    if (!registry_->precedence(*list[i].value.op())) continue;
    out.push_back(std::move(m));
  }
  return out;
}

}  // namespace ravix::op
