#include "extract/combiner.h"

#include <algorithm>
#include <array>
#include <bit>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <cstdint>
#include <vector>

#include "log/log.h"
#include "model/thread_scratch.h"
#include "pipeline/eval_context.h"
#include "text/line_bytes.h"

namespace ravix::extract {

namespace {

// A finding, by place: selecting moves these instead of elements (an
// element is several vectors and strings, and a long line has tens of
// thousands of them). `list` and `index` say where the element is; `seq`
// is the finding's place in the order being sorted, which makes the sorts
// keep equal findings in order without a stable sort's buffer.
struct Key {
  model::Priority priority;
  size_t start, end;
  size_t list, index;
  size_t seq;
};

Key key_of(const model::Element& e, size_t list, size_t index) {
  const text::Substr& r = e.attr_text.range();
  return Key{e.priority, r.start, r.end(), list, index, 0};
}

// The working space of a selection, reused from merge to merge.
struct Selection {
  std::vector<Key> order, kept;
  std::vector<Key> fresh;  // the findings of the extractor being merged
  bool kept_has_empty = false;  // an empty range among the kept findings
  // The bytes of the line that kept ranges cover, a bit each. The
  // candidates of one extractor never overlap each other, so checking and
  // marking costs about the line's length / 64 per merge, where a search
  // structure over the kept ranges would cost an allocation per element of
  // a long line.
  std::vector<uint64_t> taken;
  // Each extractor's findings, by extractor (Combiner::eval): the first
  // `used` of them belong to the line, the rest keep their buffers for the
  // next one.
  std::vector<model::Elements> found;
  size_t used = 0;

  // The bits of bytes [from, to) of one word (from < to, at most 64 apart,
  // `to` no further than the end of from's word).
  static uint64_t span_bits(size_t from, size_t to) {
    const size_t len = to - from;
    return (len == 64 ? ~uint64_t{0} : (uint64_t{1} << len) - 1) << (from % 64);
  }
  bool overlaps(const Key& k) const {
    const size_t end = std::min(k.end, taken.size() * 64);
    if (k.start >= end) return false;
    size_t w = k.start / 64;
    const size_t last = (end - 1) / 64;
    if (w == last) return (taken[w] & span_bits(k.start, end)) != 0;  // most ranges
    if (taken[w] & span_bits(k.start, (w + 1) * 64)) return true;
    for (++w; w < last; ++w)
      if (taken[w]) return true;
    return (taken[last] & span_bits(last * 64, end)) != 0;
  }
  void take(const Key& k) {
    if (k.end == k.start) return;
    if (taken.size() * 64 < k.end) taken.resize((k.end + 63) / 64, 0);
    size_t w = k.start / 64;
    const size_t last = (k.end - 1) / 64;
    if (w == last) {
      taken[w] |= span_bits(k.start, k.end);
      return;
    }
    taken[w] |= span_bits(k.start, (w + 1) * 64);
    for (++w; w < last; ++w) taken[w] = ~uint64_t{0};
    taken[last] |= span_bits(last * 64, k.end);
  }

  // Keeps every finding of `fresh` when none of them is empty or overlaps
  // another finding, kept or fresh, and no kept one is empty: then selecting
  // keeps them all, and comes down to merging them into text order. Most
  // extractors find what no other one has found, and this spares them the
  // sorts. False, and nothing changed, otherwise.
  bool keep_all_if_disjoint() {
    if (kept_has_empty) return false;
    for (const Key& k : fresh)
      if (k.end == k.start || overlaps(k)) return false;
    // Most extractors find in text order: sorted already, the findings are
    // not sorted again.
    const auto by_start = [](const Key& a, const Key& b) { return a.start < b.start; };
    if (!std::is_sorted(fresh.begin(), fresh.end(), by_start)) std::sort(fresh.begin(), fresh.end(), by_start);
    for (size_t i = 1; i < fresh.size(); ++i) {
      if (fresh[i].start < fresh[i - 1].end) {
        // Back to the extractor's order, which breaks ties when selecting.
        std::sort(fresh.begin(), fresh.end(), [](const Key& a, const Key& b) { return a.index < b.index; });
        return false;
      }
    }
    order.clear();
    std::merge(kept.begin(), kept.end(), fresh.begin(), fresh.end(), std::back_inserter(order),
               [](const Key& a, const Key& b) { return a.start < b.start; });
    kept.swap(order);
    for (const Key& k : fresh) take(k);
    return true;
  }

  // Keeps from `order` (the kept findings in text order, then the new ones
  // in their extractor's order): higher priority first, then later start,
  // then earlier in `order`; a finding overlapping a kept one is dropped.
  // `kept` ends up in text order.
  void select() {
    for (size_t i = 0; i < order.size(); ++i) order[i].seq = i;
    std::sort(order.begin(), order.end(), [](const Key& a, const Key& b) {
      if (a.priority != b.priority) return a.priority > b.priority;
      if (a.start != b.start) return a.start > b.start;
      return a.seq < b.seq;
    });
    kept.clear();
    kept_has_empty = false;
    std::fill(taken.begin(), taken.end(), 0);
    for (const Key& k : order) {
      if (overlaps(k)) continue;
      take(k);
      kept.push_back(k);
      kept.back().seq = kept.size();
      kept_has_empty = kept_has_empty || k.end == k.start;
    }
    std::sort(kept.begin(), kept.end(), [](const Key& a, const Key& b) {
      if (a.start != b.start) return a.start < b.start;
      return a.seq < b.seq;
    });
  }
};

}  // namespace

bool only_blanks(std::string_view text) {
  for (const char c : text)
    if (c != ' ' && c != '\t') return false;
  return true;
}

std::vector<model::Element> Combiner::merge(std::vector<model::Element> acc, std::vector<model::Element> found) {
  std::vector<model::Element> all = std::move(acc);
  all.insert(all.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
  Selection sel;
  for (size_t i = 0; i < all.size(); ++i) sel.order.push_back(key_of(all[i], 0, i));
  sel.select();
  std::vector<model::Element> out;
  out.reserve(sel.kept.size());
  for (const Key& k : sel.kept) out.push_back(std::move(all[k.index]));
  return out;
}

void Combiner::note_needs(size_t index, const Entry& entry) {
  if (index >= kMasked) throw std::length_error("a combiner runs at most 64 extractors");
  const uint64_t bit = uint64_t{1} << index;
  if (!entry.appending) {
    plain_ |= bit;
  } else if (!entry.needs_any) {
    always_ |= bit;
  } else {
    const std::array<uint64_t, 4>& needs = entry.needs.words();
    for (size_t w = 0; w < 2; ++w) {
      needed_[w] |= needs[w];
      for (uint64_t rest = needs[w]; rest != 0; rest &= rest - 1)
        needing_[64 * w + static_cast<size_t>(std::countr_zero(rest))] |= bit;
    }
    if ((needs[2] | needs[3]) != 0) past_ascii_ |= bit;
  }
}

// Every extractor's findings stay in the list it returned; each merge
// selects among keys, and only the finally kept elements are moved out.
std::optional<model::ElementList> Combiner::eval(const model::ElementList& list, pipeline::EvalContext& ctx) const {
  // The thread's working space: no extractor runs a combiner, so one
  // combiner at a time uses it (debug builds check).
  const model::ThreadScratch<Selection> scratch;
  Selection& sel = *scratch;
  sel.kept.clear();
  sel.kept_has_empty = false;
  sel.taken.clear();  // the fast path reads it before any selection does
  std::vector<model::Elements>& found = sel.found;
  sel.used = 0;
  // The bytes of the line, read once for every extractor that asks.
  std::optional<text::LineScope> line_scope;
  if (!list.empty()) line_scope.emplace(list[0].attr_text.range().as_str());
  // The bytes the line holds, against those an extractor needs.
  const text::ByteBits* held = list.empty() ? nullptr : &text::line_bytes(list[0].attr_text.range().as_str()).bytes;
  if (found.size() < entries_.size()) found.resize(entries_.size());
  // Asked once a line, not once for each extractor that finds something.
  const bool debugging = log::enabled("ravix::extract::combiner", log::Level::Debug);
  // Most extractors are passed over on a line: the ones to run are gathered
  // from the bytes the line holds that some extractor needs.
  uint64_t due = plain_;
  if (held) {
    due |= always_;
    const std::array<uint64_t, 4>& line_bytes = held->words();
    for (size_t w = 0; w < 2; ++w)
      for (uint64_t rest = line_bytes[w] & needed_[w]; rest != 0; rest &= rest - 1)
        due |= needing_[64 * w + static_cast<size_t>(std::countr_zero(rest))];
    if ((line_bytes[2] | line_bytes[3]) != 0) due |= past_ascii_;
  }
  for (; due != 0; due &= due - 1) {
    const Entry& entry = entries_[static_cast<size_t>(std::countr_zero(due))];
    const Extractor* appending = entry.appending;
    const pipeline::Evaluator& extractor = *entry.evaluator;
    model::Elements& into = found[sel.used];
    if (appending) {
      into.clear();
      appending->find(list, ctx, into);
    } else if (std::optional<model::ElementList> more = extractor.eval(list, ctx); more && !more->empty()) {
      into = std::move(*more).elements();
    } else {
      continue;
    }
    // Nothing found leaves the kept findings as they are: they are already
    // sorted and free of overlaps.
    if (into.empty()) continue;
    if (debugging) log::debug("ravix::extract::combiner", [&] {
      return std::string(extractor.name()) + ": " +
             model::ElementList(model::Elements(into.begin(), into.end())).to_string();
    });
    const size_t at = sel.used++;
    // Written through plain pointers: pushed one by one, each key would
    // reload the thread's buffers it might have changed.
    const model::Element* const fresh = found[at].data();
    const size_t count = found[at].size();
    sel.fresh.resize(count);
    Key* const keys = sel.fresh.data();
    for (size_t i = 0; i < count; ++i) keys[i] = key_of(fresh[i], at, i);
    if (sel.keep_all_if_disjoint()) continue;
    sel.order.assign(sel.kept.begin(), sel.kept.end());
    sel.order.insert(sel.order.end(), sel.fresh.begin(), sel.fresh.end());
    sel.select();
  }
  // What was not kept goes now, not with the next line; the buffers stay.
  auto release = [&] {
    for (size_t i = 0; i < sel.used; ++i) found[i].clear();
    sel.used = 0;
  };
  if (sel.kept.empty()) {
    release();
    return std::nullopt;
  }
  // Read through plain pointers: each element moved into `out` would
  // otherwise make the compiler read the thread's buffers again.
  const Key* const kept = sel.kept.data();
  const size_t kept_count = sel.kept.size();
  model::Elements* const lists = found.data();
  bool gaps = fill_gaps_;
  for (size_t i = 0; gaps && i < kept_count; ++i) gaps = !lists[kept[i].list][kept[i].index].value.is_error();
  model::Elements out;
  if (!gaps) {
    out.reserve(kept_count);
    for (size_t i = 0; i < kept_count; ++i) out.push_back(std::move(lists[kept[i].list][kept[i].index]));
  } else {
    const std::string_view line = list[0].attr_text.range().text;
    out.reserve(2 * kept_count + 1);  // a gap before each element, one after the last
    // A plain-text element (Element::from_substr), made in its place. Blanks
    // alone make none: the stages read whether two tokens stand apart from
    // the line's text, and folding such an element away again is all that
    // would be done with it.
    auto gap = [&](size_t from, size_t to) {
      if (only_blanks(line.substr(from, to - from))) return;
      out.emplace_back().attr_text.range() = text::Substr{line, from, to - from};
    };
    size_t cursor = 0;
    for (size_t i = 0; i < kept_count; ++i) {
      const Key& k = kept[i];
      if (cursor < k.start) gap(cursor, k.start);
      out.push_back(std::move(lists[k.list][k.index]));
      cursor = k.end;
    }
    if (cursor < line.size()) gap(cursor, line.size());
  }
  release();
  return model::ElementList(std::move(out));
}

}  // namespace ravix::extract
