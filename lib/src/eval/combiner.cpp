#include "eval/combiner.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "eval/eval_context.h"
#include "log/log.h"

namespace ravix::eval {

namespace {

// The kept ranges never overlap each other, so a map from start to end
// answers "does this range overlap any kept one" with two neighbour checks;
// a plain scan would make long lines quadratic.
class KeptRanges {
 public:
  bool overlaps(const text::Substr& r) const {
    if (r.len == 0) return false;
    auto next = ranges_.lower_bound(r.start);
    if (next != ranges_.end() && next->first < r.end()) return true;
    if (next != ranges_.begin() && std::prev(next)->second > r.start) return true;
    return false;
  }
  void add(const text::Substr& r) {
    if (r.len != 0) ranges_.emplace(r.start, r.end());
  }

 private:
  std::map<size_t, size_t> ranges_;
};

}  // namespace

std::vector<text::Element> Combiner::merge(std::vector<text::Element> acc, std::vector<text::Element> found) {
  std::vector<text::Element> all = std::move(acc);
  all.insert(all.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
  std::stable_sort(all.begin(), all.end(), [](const text::Element& a, const text::Element& b) {
    int64_t pa = a.value.priority(), pb = b.value.priority();
    if (pa != pb) return pa > pb;
    return a.attr_text.range().start > b.attr_text.range().start;
  });
  std::vector<text::Element> kept;
  kept.reserve(all.size());
  KeptRanges ranges;
  for (text::Element& e : all) {
    if (ranges.overlaps(e.attr_text.range())) continue;
    ranges.add(e.attr_text.range());
    kept.push_back(std::move(e));
  }
  std::stable_sort(kept.begin(), kept.end(), [](const text::Element& a, const text::Element& b) {
    return a.attr_text.range().start < b.attr_text.range().start;
  });
  return kept;
}

std::optional<text::ElementList> Combiner::eval(const text::ElementList& list, EvalContext& ctx) const {
  std::vector<text::Element> acc;
  for (const EvaluatorPtr& extractor : extractors_) {
    std::optional<text::ElementList> found = extractor->eval(list, ctx);
    if (!found) continue;
    log::debug("ravix::eval::combiner",
               [&] { return std::string(extractor->name()) + ": " + found->to_string(); });
    acc = merge(std::move(acc), found->elements());
  }
  if (acc.empty()) return std::nullopt;
  return text::ElementList(std::move(acc));
}

}  // namespace ravix::eval
