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

size_t PhraseTable::probe(std::string_view phrase, uint64_t hash) const {
  const std::span<const Slot> slots = this->slots();
  const size_t mask = slots.size() - 1;
  // FNV-1a's low bits depend only on the low bits of the bytes: fold the
  // high half in before picking the slot.
  for (size_t i = static_cast<size_t>(hash ^ (hash >> 32)) & mask;; i = (i + 1) & mask) {
    const Slot& s = slots[i];
    if (!s.used || (s.hash == hash && s.phrase == phrase)) return i;
  }
}

void PhraseTable::own() {
  if (prepared_.empty()) return;
  slots_.assign(prepared_.begin(), prepared_.end());
  prepared_ = {};
}

void PhraseTable::grow(size_t capacity) {
  own();
  size_t n = 16;
  while (n < capacity) n *= 2;
  if (n <= slots_.size()) return;
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(n, Slot{});
  for (const Slot& s : old)
    if (s.used) slots_[probe(s.phrase, s.hash)] = s;
}

void PhraseTable::reserve(size_t phrases) {
  if (phrases > 0) grow(phrases + phrases / 3 + 1);
}

PhraseTable::Slot* PhraseTable::claim(std::string_view phrase, uint64_t hash) {
  own();
  if ((size_ + 1) * 4 > slots_.size() * 3) grow(std::max<size_t>(16, slots_.size() * 2));
  Slot& slot = slots_[probe(phrase, hash)];
  if (slot.used) return nullptr;
  ++size_;
  return &slot;
}

std::optional<std::string_view> PhraseTable::insert(std::string_view phrase, std::string_view value) {
  const uint64_t h = hash(phrase);
  Slot* slot = claim(phrase, h);
  if (!slot) return std::nullopt;
  *slot = Slot{store(phrase), store(value), h, true};
  return slot->phrase;
}

std::optional<std::string_view> PhraseTable::insert_static(std::string_view phrase, std::string_view value,
                                                           uint64_t phrase_hash) {
  Slot* slot = claim(phrase, phrase_hash);
  if (!slot) return std::nullopt;
  *slot = Slot{phrase, value, phrase_hash, true};
  return slot->phrase;
}

void PhraseTable::assign(std::string_view phrase, std::string_view value) {
  const uint64_t h = hash(phrase);
  own();
  if (!slots_.empty()) {
    Slot& present = slots_[probe(phrase, h)];
    if (present.used) {
      present.value = store(value);
      return;
    }
  }
  Slot* slot = claim(phrase, h);
  *slot = Slot{store(phrase), store(value), h, true};
}

std::optional<std::string_view> PhraseTable::find(std::string_view phrase) const {
  const std::span<const Slot> slots = this->slots();
  if (slots.empty()) return std::nullopt;
  const Slot& slot = slots[probe(phrase, hash(phrase))];
  if (!slot.used) return std::nullopt;
  return slot.value;
}

}  // namespace ravix::text
