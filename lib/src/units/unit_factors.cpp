/*
 * Holds factor rows sorted by name and base, either in its own vector or as prepared offset rows
 * over one text, and answers lookups by name. The first lookups use a binary search; later ones
 * use a hash index built once. A name's prepared rows are turned into view rows on first request
 * and kept under a mutex. A change copies all prepared rows into owned storage, inserts in sorted
 * position and replaces the index so it is built again.
 */
#include "units/unit_factors.h"

#include <algorithm>
#include <utility>

namespace ravix::units {

namespace {

// Pairs compare by name, then base: the same order as the table, so lower_bound can use `before`.
auto key(const UnitFactors::Row& r) { return std::pair(r.name, r.base); }

bool before(const UnitFactors::Row& r, const std::pair<std::string_view, std::string_view>& k) { return key(r) < k; }

}  // namespace

// Rows are sorted, so a new name starts wherever a row's name differs from the one before: (km,m),
// (km,mi), (m,m) give two names.
UnitFactors::UnitFactors(std::span<const Row> rows) : owned_(rows.begin(), rows.end()) {
  for (size_t i = 0; i < owned_.size(); ++i)
    if (i == 0 || !same_name(i, i - 1)) ++names_;
}

UnitFactors::UnitFactors(std::span<const PreparedFactorRow> prepared, std::string_view text)
    : prepared_(prepared), prepared_text_(text) {
  for (size_t i = 0; i < prepared.size(); ++i)
    if (i == 0 || !same_name(i, i - 1)) ++names_;
}

std::span<const UnitFactors::Row> UnitFactors::rows(size_t first, size_t end) const {
  if (first == end) return {};
  if (prepared_.empty()) return std::span<const Row>(owned_).subspan(first, end - first);
  std::lock_guard<std::mutex> lock(made_->lock);
  // The slot vector is sized lazily, one slot per row, on the first request.
  if (made_->of_first.size() != prepared_.size()) made_->of_first.assign(prepared_.size(), nullptr);
  const Row*& made = made_->of_first[first];
  if (!made) {
    std::vector<Row>& rows = made_->rows.emplace_back();
    rows.reserve(end - first);
    for (size_t i = first; i < end; ++i) rows.push_back(unpack(prepared_[i]));
    // A deque never moves its vectors and this vector is never grown again, so the pointer and
    // every span handed out stay valid for the table's life.
    made = rows.data();
  }
  return {made, end - first};
}

std::string_view UnitFactors::keep(std::string_view text) { return text_.emplace_back(text); }

void UnitFactors::set(std::string_view name, std::string_view base, const Decimal& factor) {
  if (!prepared_.empty()) {
    // The prepared text outlives the table: only the rows are copied. Rows
    // made of them before stay where they are.
    owned_.reserve(prepared_.size());
    for (const PreparedFactorRow& p : prepared_) owned_.push_back(unpack(p));
    prepared_ = {};
    if (made_) made_->of_first.clear();
  }
  // The rows move: an index already made is made again at the next lookup.
  if (!index_ || index_->made_once) index_ = std::make_unique<Index>();
  auto it = std::lower_bound(owned_.begin(), owned_.end(), std::pair(name, base), before);
  if (it != owned_.end() && it->name == name && it->base == base) {
    it->factor = factor;
    return;
  }
  // Rows of one name are adjacent, so the name is already counted exactly when a neighbour of the
  // insertion point has it.
  const bool known = (it != owned_.end() && it->name == name) || (it != owned_.begin() && std::prev(it)->name == name);
  if (!known) ++names_;
  // Both texts are copied into the deque so the row's views do not depend on the caller's strings.
  owned_.insert(it, Row{keep(name), keep(base), factor});
}

const UnitFactors::Index& UnitFactors::index() const {
  std::call_once(index_->made, [this] {
    index_->made_once = true;
    const size_t count = row_count();
    // A power of two, at least 16 and at least twice the names, so masking replaces modulo and at
    // most half the slots fill: 500 names give 1024.
    size_t n = 16;
    while (n < 2 * names_) n *= 2;
    std::vector<Index::Slot>& slots = index_->slots;
    slots.assign(n, Index::Slot{});
    for (size_t i = 0; i < count;) {
      size_t end = i + 1;
      while (end < count && same_name(end, i)) ++end;
      // The rows are sorted, so a name comes once; an empty name (no unit
      // has one) is left to the search.
      if (const std::string_view name = name_of(i); !name.empty()) {
        size_t at = std::hash<std::string_view>{}(name) & (n - 1);
        while (!slots[at].name.empty()) at = (at + 1) & (n - 1);
        slots[at] = Index::Slot{name, static_cast<uint32_t>(i), static_cast<uint32_t>(end)};
      }
      i = end;
    }
  });
  return *index_;
}

std::span<const UnitFactors::Row> UnitFactors::entries(std::string_view name) const {
  // A table moved from has neither index nor rows of its own.
  if (!index_ || !made_) return {};
  // The relaxed load skips the increment once the count is past the threshold; the first eight
  // lookups search. An empty name always searches, since the index leaves it out.
  if (name.empty() || (index_->searched.load(std::memory_order_relaxed) < Index::kSearchesFirst &&
                       index_->searched.fetch_add(1, std::memory_order_relaxed) < Index::kSearchesFirst)) {
    const auto [first, end] = search(name);
    return rows(first, end);
  }
  const std::vector<Index::Slot>& slots = index().slots;
  const size_t mask = slots.size() - 1;
  for (size_t at = std::hash<std::string_view>{}(name) & mask;; at = (at + 1) & mask) {
    const Index::Slot& slot = slots[at];
    // A free slot ends the probe: the name is not in the table.
    if (slot.name.empty()) return {};
    if (slot.name == name) return rows(slot.first, slot.end);
  }
}

std::pair<size_t, size_t> UnitFactors::search(std::string_view name) const {
  const size_t count = row_count();
  size_t first = 0, last = count;
  while (first < last) {
    const size_t mid = first + (last - first) / 2;
    // Finds the first row whose name is not less than `name`.
    if (name_of(mid) < name)
      first = mid + 1;
    else
      last = mid;
  }
  // A unit has a row or two: stepping over them beats a second search.
  size_t end = first;
  while (end < count && name_of(end) == name) ++end;
  return {first, end};
}

// Only a direct base of `from` counts; factors are not chained through other units.
std::optional<Decimal> UnitFactors::factor(std::string_view from, std::string_view to) const {
  for (const Row& r : entries(from))
    if (r.base == to) return r.factor;
  return std::nullopt;
}

}  // namespace ravix::units
