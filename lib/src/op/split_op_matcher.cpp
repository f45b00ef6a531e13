#include "op/split_op_matcher.h"

#include <algorithm>

namespace ravix::op {

SplitOpMatcher::SplitOpMatcher(std::shared_ptr<const OpRegistry> registry)
    : registry_(std::move(registry)) {}

std::vector<matcher::Match> SplitOpMatcher::matches(const text::ElementList& list, size_t pos) const {
  std::vector<matcher::Match> out;
  for (const auto& [at, precedence] : split_points(list, pos)) out.push_back(matcher::Match{{}, at, at + 1});
  return out;
}

std::vector<std::pair<size_t, uint32_t>> SplitOpMatcher::split_points(const text::ElementList& list,
                                                                      size_t pos) const {
  std::vector<std::pair<size_t, uint32_t>> out;
  const size_t first = std::max<size_t>(pos, 1);
  if (first >= list.size()) return out;
  bool op_before = list[first - 1].value.op().has_value();
  for (size_t i = first; i + 1 < list.size(); ++i) {
    const std::optional<std::string_view> op = list[i].value.op();
    if (op && !op_before) {
      if (const std::optional<uint32_t> precedence = registry_->precedence(*op)) out.emplace_back(i, *precedence);
    }
    op_before = op.has_value();
  }
  return out;
}

}  // namespace ravix::op
