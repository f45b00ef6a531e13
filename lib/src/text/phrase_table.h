#pragma once
// A map from phrase to value without removal, both kept as text in large
// blocks (or, for a table prepared at build time, in the program itself).
//
// A vocabulary holds thousands of short phrases and is built at every start:
// a node and up to two strings per phrase in a standard map cost more than
// the rest of building the calculator. Here an insertion is a hash, a probe
// and two copies into the current block, and views handed out stay valid for
// the table's lifetime (blocks never move).

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace ravix::text {

class PhraseTable {
 public:
  // One place of the open-addressing table, as views. Public so that a table
  // built the long way can be written out (as PackedSlots) at build time.
  struct Slot {
    std::string_view phrase, value;
    uint64_t hash = 0;
    bool used = false;
  };

  // A slot of a table compiled into the program: offsets into one text
  // instead of views. An array of views needs each of its pointers relocated
  // when the program is loaded, which writes (and so copies) every page of
  // it at every start; offsets leave the array in read-only pages that are
  // read only where a lookup lands.
  struct PackedSlot {
    static constexpr uint32_t kFree = UINT32_MAX;
    uint64_t hash = 0;
    uint32_t phrase_at = kFree, phrase_size = 0, value_at = 0, value_size = 0;
  };
  struct Packed {
    std::span<const PackedSlot> slots;  // every place, free ones included
    std::string_view text;              // what the offsets point into
    size_t size = 0;                    // places in use
    // filter_bit() of every phrase's hash set (see Filter); empty: none.
    std::span<const uint64_t> filter;
    // A bit per byte value that some phrase starts with (four words); empty:
    // not known, so any.
    std::span<const uint64_t> first_bytes;
  };

  // A one-bit-per-phrase screen over a table's hashes: a lookup whose bit is
  // clear cannot hit, and costs a load and a test instead of a probe. Most
  // lookups miss (every token of a line is tried against every vocabulary),
  // and a miss in an open-addressing table walks a whole cluster. About 16
  // bits per phrase: one lookup in 16 that should miss still probes.
  static size_t filter_words(size_t phrases) {
    size_t words = 1;
    while (words * 64 < phrases * 16) words *= 2;
    return words;
  }
  // High bits pick the bit: the slot comes from the low ones.
  static size_t filter_bit(uint64_t hash, size_t words) { return static_cast<size_t>(hash >> 40) & (words * 64 - 1); }
  static bool filter_has(std::span<const uint64_t> filter, uint64_t hash) {
    if (filter.empty()) return true;
    const size_t bit = filter_bit(hash, filter.size());
    return (filter[bit / 64] >> (bit % 64)) & 1u;
  }
  static void filter_set(std::span<uint64_t> filter, uint64_t hash) {
    const size_t bit = filter_bit(hash, filter.size());
    filter[bit / 64] |= uint64_t{1} << (bit % 64);
  }

  PhraseTable() = default;
  // A table over slots compiled into the program (written by packed_source()
  // from a table built the long way). They are never copied: phrases entered
  // later go into the table's own slots, which are looked at first.
  explicit PhraseTable(const Packed& prepared) : prepared_(prepared) {
    for (size_t w = 0; w < first_.size(); ++w)
      first_[w] = prepared_.slots.empty() ? 0 : prepared_.first_bytes.empty() ? ~uint64_t{0} : prepared_.first_bytes[w];
  }

  // The table's hash of a phrase (64-bit FNV-1a): fixed, so that tables
  // prepared at build time can carry it.
  static constexpr uint64_t hash(std::string_view s) { return hash_more(14695981039346656037ull, s); }
  // hash(a + s) from h = hash(a): a phrase of several words is hashed from
  // its words without joining them.
  static constexpr uint64_t hash_more(uint64_t h, std::string_view s) {
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
  }

  // The table's own copy of the phrase (valid as long as the table); nothing,
  // and the table unchanged, when the phrase is already present.
  std::optional<std::string_view> insert(std::string_view phrase, std::string_view value);
  // The same for a value whose text outlives the table (a zone's name in the
  // zone catalogue): the table keeps the view instead of a copy.
  std::optional<std::string_view> insert_lasting(std::string_view phrase, std::string_view value);
  // Enters the phrase, or gives a present one this value (its old value's
  // text stays in the blocks, unused: replacing is rare).
  void assign(std::string_view phrase, std::string_view value);
  std::optional<std::string_view> find(std::string_view phrase) const;
  // The same, for a caller that already has hash(phrase). Inline: most
  // lookups end at the filters.
  std::optional<std::string_view> find(std::string_view phrase, uint64_t phrase_hash) const {
    if (own_size_ != 0 && filter_has(own_filter_, phrase_hash))
      if (auto own = probe_own(phrase, phrase_hash)) return own;
    if (prepared_.slots.empty() || !filter_has(prepared_.filter, phrase_hash)) return std::nullopt;
    return probe_prepared(phrase, phrase_hash);
  }
  // False when no phrase of this hash is in the table (true: one may be),
  // from the filters alone.
  bool may_hold(uint64_t phrase_hash) const {
    return (own_size_ != 0 && filter_has(own_filter_, phrase_hash)) ||
           (!prepared_.slots.empty() && filter_has(prepared_.filter, phrase_hash));
  }
  // Whether some phrase starts with `byte`. A line's tokens are tried
  // against every vocabulary, and most start with a byte that none of a
  // vocabulary's phrases does (digits and signs, for the unit words): one
  // bit answers for all the lookups of such a token, alone or as the first
  // word of a longer phrase.
  bool may_start_with(unsigned char byte) const { return first_bit(first_, byte); }
  // The bytes some phrase starts with, as bits: a line whose tokens start
  // with none of them is passed over whole.
  const std::array<uint64_t, 4>& first_bytes() const { return first_; }
  static bool first_bit(std::span<const uint64_t> bits, unsigned char byte) { return (bits[byte / 64] >> (byte % 64)) & 1u; }
  static void set_first_bit(std::span<uint64_t> bits, std::string_view phrase) {
    if (phrase.empty()) return;
    const auto byte = static_cast<unsigned char>(phrase.front());
    bits[byte / 64] |= uint64_t{1} << (byte % 64);
  }
  void reserve(size_t phrases);
  size_t size() const { return prepared_.size + own_size_ - shadowed_; }
  // Every phrase with its value, in no particular order.
  template <class Fn>
  void for_each(Fn&& fn) const {
    for (const Slot& s : slots_)
      if (s.used) fn(s.phrase, s.value);
    for (const PackedSlot& p : prepared_.slots) {
      if (p.phrase_at == PackedSlot::kFree) continue;
      const Slot s = unpack(p);
      if (shadowed_ == 0 || !find_own(s.phrase, s.hash)) fn(s.phrase, s.value);
    }
  }
  // The same for the phrases of `size` bytes only: a caller after one kind
  // of key (the currency codes' "EUR.variants") passes over the others
  // without unpacking them.
  template <class Fn>
  void for_each_of_size(size_t size, Fn&& fn) const {
    for (const Slot& s : slots_)
      if (s.used && s.phrase.size() == size) fn(s.phrase, s.value);
    for (const PackedSlot& p : prepared_.slots) {
      if (p.phrase_at == PackedSlot::kFree || p.phrase_size != size) continue;
      const Slot s = unpack(p);
      if (shadowed_ == 0 || !find_own(s.phrase, s.hash)) fn(s.phrase, s.value);
    }
  }
  bool empty() const { return size() == 0; }
  // The table's own places in table order, free ones included: what a
  // prepared table is written from (a table built the long way; the
  // compiled-in slots of a prepared one are not among them).
  std::span<const Slot> own_slots() const { return slots_; }
  // Made over compiled-in slots.
  bool prepared() const { return !prepared_.slots.empty(); }

 private:
  std::string_view store(std::string_view text);
  size_t probe(std::string_view phrase, uint64_t hash) const;  // its slot, or the free one it would take
  Slot* claim(std::string_view phrase, uint64_t hash);  // the free slot for a new phrase, or null
  void grow(size_t capacity);
  Slot unpack(const PackedSlot& p) const;
  std::optional<std::string_view> find_own(std::string_view phrase, uint64_t hash) const;
  std::optional<std::string_view> find_prepared(std::string_view phrase, uint64_t hash) const;
  // The same two once the caller has seen that there are such slots and
  // that their filter may hold the hash: every token a detector looks up
  // comes through find(), which has.
  std::optional<std::string_view> probe_own(std::string_view phrase, uint64_t hash) const;
  std::optional<std::string_view> probe_prepared(std::string_view phrase, uint64_t hash) const;

  std::vector<Slot> slots_;  // a power of two in size, at most 3/4 used
  std::vector<uint64_t> own_filter_;  // over the phrases of slots_, remade when they grow
  // First bytes of all the phrases, compiled in or entered (all of them when
  // a prepared table does not bring its own).
  std::array<uint64_t, 4> first_{};
  size_t own_size_ = 0;      // phrases in slots_
  // Compiled-in slots behind slots_: a prepared vocabulary is ready without
  // a single insertion, and words added later (currencies, a line's
  // variables) cost no copy of it.
  Packed prepared_;
  size_t shadowed_ = 0;  // prepared phrases that slots_ gives another value
  std::vector<std::unique_ptr<char[]>> blocks_;
  size_t block_used_ = 0, block_size_ = 0;
};

static_assert(PhraseTable::hash_more(PhraseTable::hash_more(PhraseTable::hash("sq"), " "), "ft") ==
              PhraseTable::hash("sq ft"));

}  // namespace ravix::text
