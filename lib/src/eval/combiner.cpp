#include "eval/combiner.h"

#include <algorithm>
#include <iterator>
#include <cstdint>
#include <vector>

#include "eval/eval_context.h"
#include "log/log.h"

namespace ravix::eval {

namespace {

// A finding, by position in the pool of all findings of a line: selecting
// moves these instead of elements (an element is several vectors and
// strings, and a long line has tens of thousands of them).
struct Key {
  int64_t priority;
  size_t start, end;
  size_t index;
};

Key key_of(const text::Element& e, size_t index) {
  const text::Substr& r = e.attr_text.range();
  return Key{e.value.priority(), r.start, r.end(), index};
}

// The bytes of the line that kept ranges cover. The candidates of one
// extractor never overlap each other, so checking and marking costs about
// the line's length per merge, where a search structure over the kept ranges
// would cost an allocation per element of a long line.
class KeptRanges {
 public:
  bool overlaps(const Key& k) const {
    for (size_t i = k.start; i < k.end && i < taken_.size(); ++i)
      if (taken_[i]) return true;
    return false;
  }
  void add(const Key& k) {
    if (k.end == k.start) return;
    if (taken_.size() < k.end) taken_.resize(k.end, 0);
    std::fill(taken_.begin() + static_cast<std::ptrdiff_t>(k.start), taken_.begin() + static_cast<std::ptrdiff_t>(k.end),
              1);
  }

 private:
  std::vector<uint8_t> taken_;
};

// Keeps from `order` (the kept findings in text order, then the new ones in
// their extractor's order): higher priority first, then later start, then
// earlier in `order`; a finding overlapping a kept one is dropped. The result
// is in text order.
std::vector<Key> select(std::vector<Key> order) {
  std::stable_sort(order.begin(), order.end(), [](const Key& a, const Key& b) {
    if (a.priority != b.priority) return a.priority > b.priority;
    return a.start > b.start;
  });
  std::vector<Key> kept;
  kept.reserve(order.size());
  KeptRanges ranges;
  for (const Key& k : order) {
    if (ranges.overlaps(k)) continue;
    ranges.add(k);
    kept.push_back(k);
  }
  std::stable_sort(kept.begin(), kept.end(), [](const Key& a, const Key& b) { return a.start < b.start; });
  return kept;
}

}  // namespace

std::vector<text::Element> Combiner::merge(std::vector<text::Element> acc, std::vector<text::Element> found) {
  std::vector<text::Element> all = std::move(acc);
  all.insert(all.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
  std::vector<Key> order;
  order.reserve(all.size());
  for (size_t i = 0; i < all.size(); ++i) order.push_back(key_of(all[i], i));
  std::vector<text::Element> out;
  for (const Key& k : select(std::move(order))) out.push_back(std::move(all[k.index]));
  return out;
}

// Every extractor's findings go into one pool and stay there; each merge
// selects among keys, and only the finally kept elements are moved out.
std::optional<text::ElementList> Combiner::eval(const text::ElementList& list, EvalContext& ctx) const {
  std::vector<text::Element> pool;
  std::vector<Key> kept;
  for (const EvaluatorPtr& extractor : extractors_) {
    std::optional<text::ElementList> found = extractor->eval(list, ctx);
    // Nothing found leaves the kept findings as they are: they are already
    // sorted and free of overlaps.
    if (!found || found->empty()) continue;
    log::debug("ravix::eval::combiner",
               [&] { return std::string(extractor->name()) + ": " + found->to_string(); });
    std::vector<Key> order = std::move(kept);
    for (text::Element& e : std::move(*found).elements()) {
      order.push_back(key_of(e, pool.size()));
      pool.push_back(std::move(e));
    }
    kept = select(std::move(order));
  }
  if (kept.empty()) return std::nullopt;
  std::vector<text::Element> out;
  out.reserve(kept.size());
  for (const Key& k : kept) out.push_back(std::move(pool[k.index]));
  return text::ElementList(std::move(out));
}

}  // namespace ravix::eval
