#pragma once
// An insert-only map from phrase to value, both kept as text in large blocks.
//
// A vocabulary holds thousands of short phrases and is built at every start:
// a node and up to two strings per phrase in a standard map cost more than
// the rest of building the calculator. Here an insertion is a hash, a probe
// and two copies into the current block, and views handed out stay valid for
// the table's lifetime (blocks never move).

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
  // One place of the open-addressing table. Public so that a table prepared
  // at build time can be written out and compiled in as an array of these.
  struct Slot {
    std::string_view phrase, value;
    uint64_t hash = 0;
    bool used = false;
  };

  PhraseTable() = default;
  // A table over slots compiled into the program (written from slots() of a
  // table built the long way, `size` of them used): nothing is copied until
  // the table is first changed.
  PhraseTable(std::span<const Slot> prepared, size_t size) : prepared_(prepared), size_(size) {}

  // The table's hash of a phrase (64-bit FNV-1a): fixed, so that tables
  // prepared at build time can carry it.
  static constexpr uint64_t hash(std::string_view s) {
    uint64_t h = 14695981039346656037ull;
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
  }

  // The table's own copy of the phrase (valid as long as the table); nothing,
  // and the table unchanged, when the phrase is already present.
  std::optional<std::string_view> insert(std::string_view phrase, std::string_view value);
  // The same for text that outlives the table (static tables): it is
  // referred to, not copied. `phrase_hash` must be hash(phrase).
  std::optional<std::string_view> insert_static(std::string_view phrase, std::string_view value,
                                                uint64_t phrase_hash);
  // Enters the phrase, or gives a present one this value (its old value's
  // text stays in the blocks, unused: replacing is rare).
  void assign(std::string_view phrase, std::string_view value);
  std::optional<std::string_view> find(std::string_view phrase) const;
  void reserve(size_t phrases);
  size_t size() const { return size_; }
  // Every phrase with its value, in no particular order.
  template <class Fn>
  void for_each(Fn&& fn) const {
    for (const Slot& s : slots())
      if (s.used) fn(s.phrase, s.value);
  }
  bool empty() const { return size_ == 0; }
  // Every place in table order, free ones included: what a prepared table is
  // written from.
  std::span<const Slot> slots() const { return prepared_.empty() ? std::span<const Slot>(slots_) : prepared_; }

 private:
  std::string_view store(std::string_view text);
  size_t probe(std::string_view phrase, uint64_t hash) const;  // its slot, or the free one it would take
  Slot* claim(std::string_view phrase, uint64_t hash);  // the free slot for a new phrase, or null
  void grow(size_t capacity);
  void own();  // copies prepared slots before the first change

  std::vector<Slot> slots_;  // a power of two in size, at most 3/4 used
  // Compiled-in slots in place of slots_ until the table is changed: a
  // prepared vocabulary is then ready without a single insertion.
  std::span<const Slot> prepared_;
  size_t size_ = 0;
  std::vector<std::unique_ptr<char[]>> blocks_;
  size_t block_used_ = 0, block_size_ = 0;
};

}  // namespace ravix::text
