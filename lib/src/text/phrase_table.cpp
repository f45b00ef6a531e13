#include "text/phrase_table.h"

#include <algorithm>
#include <cstring>

namespace ravix::text {

namespace {

// Blocks double from small to large: a table of a few variable names made
// for one line stays small, a vocabulary of thousands of phrases needs only
// a handful of blocks.
constexpr size_t kFirstBlock = 256;
constexpr size_t kLargestBlock = 32 * 1024;

}  // namespace

std::string_view PhraseTable::store(std::string_view text) {
  if (text.empty()) return {};
  if (block_size_ - block_used_ < text.size()) {
    const size_t next = blocks_.empty() ? kFirstBlock : std::min(kLargestBlock, block_size_ * 2);
    block_size_ = std::max(next, text.size());
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(block_size_));
    block_used_ = 0;
  }
  char* at = blocks_.back().get() + block_used_;
  std::memcpy(at, text.data(), text.size());
  block_used_ += text.size();
  return {at, text.size()};
}

namespace {

// FNV-1a's low bits depend only on the low bits of the bytes: fold the high
// half in before picking the slot.
size_t first_slot(uint64_t hash, size_t mask) { return static_cast<size_t>(hash ^ (hash >> 32)) & mask; }

}  // namespace

size_t PhraseTable::probe(std::string_view phrase, uint64_t hash) const {
  const size_t mask = slots_.size() - 1;
  for (size_t i = first_slot(hash, mask);; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    if (!s.used || (s.hash == hash && s.phrase == phrase)) return i;
  }
}

PhraseTable::Slot PhraseTable::unpack(const PackedSlot& p) const {
  return Slot{prepared_.text.substr(p.phrase_at, p.phrase_size), prepared_.text.substr(p.value_at, p.value_size),
              p.hash, true};
}

std::optional<std::string_view> PhraseTable::find_own(std::string_view phrase, uint64_t hash) const {
  if (own_size_ == 0 || !filter_has(own_filter_, hash)) return std::nullopt;
  return probe_own(phrase, hash);
}

std::optional<std::string_view> PhraseTable::probe_own(std::string_view phrase, uint64_t hash) const {
  const Slot& slot = slots_[probe(phrase, hash)];
  if (!slot.used) return std::nullopt;
  return slot.value;
}

std::optional<std::string_view> PhraseTable::find_prepared(std::string_view phrase, uint64_t hash) const {
  if (prepared_.slots.empty() || !filter_has(prepared_.filter, hash)) return std::nullopt;
  return probe_prepared(phrase, hash);
}

std::optional<std::string_view> PhraseTable::probe_prepared(std::string_view phrase, uint64_t hash) const {
  const size_t mask = prepared_.slots.size() - 1;
  const PackedSlot* const slots = prepared_.slots.data();
  // The offsets were written with the text, and are in it: no bounds to
  // check on a lookup that every token of a line may make.
  const char* const text = prepared_.text.data();
  for (size_t i = first_slot(hash, mask);; i = (i + 1) & mask) {
    const PackedSlot& s = slots[i];
    if (s.phrase_at == PackedSlot::kFree) return std::nullopt;
    if (s.hash == hash && s.phrase_size == phrase.size() &&
        (phrase.empty() || std::memcmp(text + s.phrase_at, phrase.data(), phrase.size()) == 0))
      return std::string_view(text + s.value_at, s.value_size);
  }
}

void PhraseTable::grow(size_t capacity) {
  size_t n = 16;
  while (n < capacity) n *= 2;
  if (n <= slots_.size()) return;
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(n, Slot{});
  // At most 3/4 of the slots are used: 12 bits per slot keep 16 per phrase.
  own_filter_.assign(filter_words(n * 3 / 4), 0);
  for (const Slot& s : old) {
    if (!s.used) continue;
    slots_[probe(s.phrase, s.hash)] = s;
    filter_set(own_filter_, s.hash);
  }
}

void PhraseTable::reserve(size_t phrases) {
  if (phrases > 0) grow(phrases + phrases / 3 + 1);
}

PhraseTable::Slot* PhraseTable::claim(std::string_view phrase, uint64_t hash) {
  if ((own_size_ + 1) * 4 > slots_.size() * 3) grow(std::max<size_t>(16, slots_.size() * 2));
  Slot& slot = slots_[probe(phrase, hash)];
  if (slot.used) return nullptr;
  ++own_size_;
  filter_set(own_filter_, hash);
  set_first_bit(first_, phrase);
  return &slot;
}

std::optional<std::string_view> PhraseTable::insert(std::string_view phrase, std::string_view value) {
  const uint64_t h = hash(phrase);
  if (find_prepared(phrase, h)) return std::nullopt;
  Slot* slot = claim(phrase, h);
  if (!slot) return std::nullopt;
  *slot = Slot{store(phrase), store(value), h, true};
  return slot->phrase;
}

std::optional<std::string_view> PhraseTable::insert_lasting(std::string_view phrase, std::string_view value) {
  const uint64_t h = hash(phrase);
  if (find_prepared(phrase, h)) return std::nullopt;
  Slot* slot = claim(phrase, h);
  if (!slot) return std::nullopt;
  *slot = Slot{store(phrase), value, h, true};
  return slot->phrase;
}

void PhraseTable::assign(std::string_view phrase, std::string_view value) {
  const uint64_t h = hash(phrase);
  if (own_size_ > 0) {
    Slot& present = slots_[probe(phrase, h)];
    if (present.used) {
      present.value = store(value);
      return;
    }
  }
  // A prepared phrase keeps its compiled-in slot; the table's own one, looked
  // at first, now answers for it.
  if (find_prepared(phrase, h)) ++shadowed_;
  Slot* slot = claim(phrase, h);
  *slot = Slot{store(phrase), store(value), h, true};
}

std::optional<std::string_view> PhraseTable::find(std::string_view phrase) const { return find(phrase, hash(phrase)); }


}  // namespace ravix::text
