#include "units/unit_factors.h"

#include <algorithm>
#include <utility>

namespace ravix::units {

namespace {

auto key(const UnitFactors::Row& r) { return std::pair(r.name, r.base); }

bool before(const UnitFactors::Row& r, const std::pair<std::string_view, std::string_view>& k) { return key(r) < k; }

}  // namespace

UnitFactors::UnitFactors(std::span<const Row> prepared) : prepared_(prepared) {
  for (size_t i = 0; i < prepared.size(); ++i)
    if (i == 0 || prepared[i].name != prepared[i - 1].name) ++names_;
}

std::string_view UnitFactors::keep(std::string_view text) { return text_.emplace_back(text); }

void UnitFactors::set(std::string_view name, std::string_view base, const Decimal& factor) {
  if (!prepared_.empty()) {
    // The prepared text outlives the table: only the rows are copied.
    owned_.assign(prepared_.data(), prepared_.data() + prepared_.size());
    prepared_ = {};
  }
  // The rows move: an index already made is made again at the next lookup.
  if (!index_ || index_->made_once) index_ = std::make_unique<Index>();
  auto it = std::lower_bound(owned_.begin(), owned_.end(), std::pair(name, base), before);
  if (it != owned_.end() && it->name == name && it->base == base) {
    it->factor = factor;
    return;
  }
  const bool known = (it != owned_.end() && it->name == name) || (it != owned_.begin() && std::prev(it)->name == name);
  if (!known) ++names_;
  owned_.insert(it, Row{keep(name), keep(base), factor});
}

const UnitFactors::Index& UnitFactors::index() const {
  std::call_once(index_->made, [this] {
    index_->made_once = true;
    const std::span<const Row> all = rows();
    size_t n = 16;
    while (n < 2 * names_) n *= 2;
    std::vector<Index::Slot>& slots = index_->slots;
    slots.assign(n, Index::Slot{});
    for (size_t i = 0; i < all.size();) {
      size_t end = i + 1;
      // A compiled-in name's rows mostly share its text.
      while (end < all.size() && all[end].name.size() == all[i].name.size() &&
             (all[end].name.data() == all[i].name.data() || all[end].name == all[i].name))
        ++end;
      // The rows are sorted, so a name comes once; an empty name (no unit
      // has one) is left to the search.
      if (!all[i].name.empty()) {
        size_t at = std::hash<std::string_view>{}(all[i].name) & (n - 1);
        while (!slots[at].name.empty()) at = (at + 1) & (n - 1);
        slots[at] = Index::Slot{all[i].name, static_cast<uint32_t>(i), static_cast<uint32_t>(end)};
      }
      i = end;
    }
  });
  return *index_;
}

std::span<const UnitFactors::Row> UnitFactors::entries(std::string_view name) const {
  // A table moved from has no index: it searches what rows it still has.
  if (!index_) return search(name);
  if (name.empty()) return search(name);
  if (index_->searched.load(std::memory_order_relaxed) < Index::kSearchesFirst &&
      index_->searched.fetch_add(1, std::memory_order_relaxed) < Index::kSearchesFirst)
    return search(name);
  const std::vector<Index::Slot>& slots = index().slots;
  const size_t mask = slots.size() - 1;
  for (size_t at = std::hash<std::string_view>{}(name) & mask;; at = (at + 1) & mask) {
    const Index::Slot& slot = slots[at];
    if (slot.name.empty()) return {};
    if (slot.name == name) return rows().subspan(slot.first, slot.end - slot.first);
  }
}

std::span<const UnitFactors::Row> UnitFactors::search(std::string_view name) const {
  const std::span<const Row> all = rows();
  auto first = std::lower_bound(all.begin(), all.end(), name, [](const Row& r, std::string_view n) { return r.name < n; });
  // A unit has a row or two: stepping over them beats a second search.
  auto last = first;
  while (last != all.end() && last->name == name) ++last;
  return {first, last};
}

std::optional<Decimal> UnitFactors::factor(std::string_view from, std::string_view to) const {
  for (const Row& r : entries(from))
    if (r.base == to) return r.factor;
  return std::nullopt;
}

}  // namespace ravix::units
