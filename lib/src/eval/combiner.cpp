#include "eval/combiner.h"

#include <algorithm>
#include <iterator>
#include <cstdint>
#include <vector>

#include "eval/eval_context.h"
#include "log/log.h"

namespace ravix::eval {

namespace {

// The bytes of the line that kept ranges cover. The candidates of one
// extractor never overlap each other, so checking and marking costs about
// the line's length per merge, where a search structure over the kept ranges
// would cost an allocation per element of a long line.
class KeptRanges {
 public:
  bool overlaps(const text::Substr& r) const {
    if (r.len == 0) return false;
    for (size_t i = r.start; i < r.end() && i < taken_.size(); ++i)
      if (taken_[i]) return true;
    return false;
  }
  void add(const text::Substr& r) {
    if (r.len == 0) return;
    if (taken_.size() < r.end()) taken_.resize(std::max(r.end(), r.text.size()), 0);
    std::fill(taken_.begin() + static_cast<std::ptrdiff_t>(r.start),
              taken_.begin() + static_cast<std::ptrdiff_t>(r.end()), 1);
  }

 private:
  std::vector<uint8_t> taken_;
};

}  // namespace

std::vector<text::Element> Combiner::merge(std::vector<text::Element> acc, std::vector<text::Element> found) {
  std::vector<text::Element> all = std::move(acc);
  all.insert(all.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
  // Sorting positions instead of elements: an element is several vectors
  // and strings to move, a long line has tens of thousands of them.
  struct Key {
    int64_t priority;
    size_t start;
    size_t index;
  };
  std::vector<Key> order;
  order.reserve(all.size());
  for (size_t i = 0; i < all.size(); ++i)
    order.push_back(Key{all[i].value.priority(), all[i].attr_text.range().start, i});
  std::stable_sort(order.begin(), order.end(), [](const Key& a, const Key& b) {
    if (a.priority != b.priority) return a.priority > b.priority;
    return a.start > b.start;
  });
  std::vector<Key> kept;
  kept.reserve(order.size());
  KeptRanges ranges;
  for (const Key& k : order) {
    const text::Substr& range = all[k.index].attr_text.range();
    if (ranges.overlaps(range)) continue;
    ranges.add(range);
    kept.push_back(k);
  }
  std::stable_sort(kept.begin(), kept.end(), [](const Key& a, const Key& b) { return a.start < b.start; });
  std::vector<text::Element> out;
  out.reserve(kept.size());
  for (const Key& k : kept) out.push_back(std::move(all[k.index]));
  return out;
}

std::optional<text::ElementList> Combiner::eval(const text::ElementList& list, EvalContext& ctx) const {
  std::vector<text::Element> acc;
  for (const EvaluatorPtr& extractor : extractors_) {
    std::optional<text::ElementList> found = extractor->eval(list, ctx);
    // Nothing found leaves the accumulated elements as they are: they are
    // already sorted and free of overlaps.
    if (!found || found->empty()) continue;
    log::debug("ravix::eval::combiner",
               [&] { return std::string(extractor->name()) + ": " + found->to_string(); });
    acc = merge(std::move(acc), std::move(*found).elements());
  }
  if (acc.empty()) return std::nullopt;
  return text::ElementList(std::move(acc));
}

}  // namespace ravix::eval
