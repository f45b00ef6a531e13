#pragma once
// The variables of one computation: its own (assignments and running
// totals) over the shared ones every computation starts with (the
// constants). A computation never changes the shared table; what it sets is
// its own and hides the shared variable of the same name.
//
// Looked up several times per line (each running total, each name the
// variable extractor checks), so both halves have fast paths: the first
// eight own variables are kept inline and found by comparison (a map would
// allocate a node each and a table on top), and a bit per first byte, last
// byte and length of the shared names tells most misses without hashing.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "model/value.h"
#include "text/phrase_detector.h"
#include "text/string_map.h"

namespace ravix::text {
struct PreparedDetector;
}  // namespace ravix::text

namespace ravix::pipeline {

using Vars = text::StringMap<model::Value>;

class VariableTable {
 public:
  // A name's bit in a filter of kNameBits bits, from its first and last
  // bytes and its length: with the constants' many names, 64 bits of the
  // first byte and the length let most other names through to a hash
  // lookup (every running total, on every line).
  static constexpr size_t kNameBits = 1024;
  static size_t name_bit(std::string_view name) {
    if (name.empty()) return 0;
    const auto first = static_cast<unsigned char>(name.front()), last = static_cast<unsigned char>(name.back());
    return ((first * 31u + last) * 7u + static_cast<unsigned>(name.size())) % kNameBits;
  }
  // The running totals' names, in the order a line makes them.
  static constexpr std::array<std::string_view, 4> kTotalNames = {"prev", "sum", "cnt", "avg"};
  // The variables every computation starts with, and the bits of their
  // names, kept up to date as they are set.
  class Shared {
   public:
    void set(const std::string& name, model::Value value);
    // The names' words as the build entered them, taken over by a table
    // without names: entering some forty names word by word was a tenth of
    // what making a calculator cost. Names whose words it holds are then
    // set without them.
    void use_prepared_words(const text::PreparedDetector& words);
    void set_without_word(const std::string& name, model::Value value);
    // Room for this many variables, made once instead of grown.
    void reserve(size_t vars) { vars_.reserve(vars); }
    const model::Value* find(std::string_view name) const;
    const Vars& vars() const { return vars_; }
    // The shared variables named as the running totals, found as they are
    // set; null for a name that has none.
    const std::array<const model::Value*, kTotalNames.size()>& totals() const { return totals_; }
    // Finds the names in a line; kept up to date as they are set.
    const text::PhraseDetector& detector() const { return detector_; }

   private:
    Vars vars_;
    std::array<uint64_t, kNameBits / 64> name_bits_ = {};
    std::array<const model::Value*, kTotalNames.size()> totals_ = {};
    text::PhraseDetector detector_{true};
  };

  VariableTable() = default;
  // `shared` outlives the table.
  explicit VariableTable(const Shared* shared) : shared_(shared) {}
  VariableTable(const VariableTable&) = delete;
  VariableTable& operator=(const VariableTable&) = delete;

  // A copy of the variable; an empty value when there is none.
  model::Value get(std::string_view name) const;
  void set(std::string_view name, model::Value value);
  // The table's own variable `name`, made (from the shared one, if any)
  // when it has none: for a caller that reads and then writes it. Stays
  // valid while the table lives, whatever else is set.
  model::Value& slot(std::string_view name);
  // The table's own variables of the running totals, each as slot() would
  // give it. The first line of every request asks for them: a table with
  // no own variables yet takes all four at once, their names kept as the
  // literals they are, without a look-up by name.
  std::array<model::Value*, kTotalNames.size()> total_slots();

  std::vector<std::string> names() const;
  // Find the names of the table in a line (case-insensitive), in two
  // parts; null for a part with no names. The shared names' detector is
  // built once with them. The table's own names have a detector of their
  // own that grows with them, a name at a time: rebuilding it for each new
  // name made a document of many assignments quadratic, and a line of a new
  // session would pay for every shared name again.
  const text::PhraseDetector* shared_name_detector() const { return shared_ ? &shared_->detector() : nullptr; }
  const text::PhraseDetector* own_name_detector() const;
  // Calls fn(name) for each name names() lists, in the same order, without
  // building the list.
  template <class Fn>
  void for_each_name(Fn&& fn) const {
    own_.for_each_name(fn);
    if (shared_)
      for (const auto& entry : shared_->vars())
        if (!own_.find(entry.first)) fn(entry.first);
  }


 private:
  class Own {
   public:
    Own() = default;
    Own(const Own&) = delete;
    Own& operator=(const Own&) = delete;
    ~Own() {
      for (size_t i = 0; i < count_; ++i) std::destroy_at(&slot(i));
    }

    model::Value* find(std::string_view name);
    const model::Value* find(std::string_view name) const;
    // `name` must not be present.
    model::Value& add(std::string_view name, model::Value value);
    // The same with an empty value, made in place.
    model::Value& add(std::string_view name) { return add(name, model::Value{}); }
    // Adds the names (which outlive the table) with their values to a
    // table that has none, the slots in `out`.
    template <size_t N>
    void add_lasting(const std::array<std::string_view, N>& names, const std::array<const model::Value*, N>& values,
                     std::array<model::Value*, N>& out) {
      static_assert(N <= kInline);
      for (size_t i = 0; i < N; ++i) {
        Slot* made = ::new (static_cast<void*>(&slot(i))) Slot{names[i], {}, values[i] ? *values[i] : model::Value{}};
        out[i] = &made->value;
      }
      count_ = N;
    }
    template <class Fn>
    void for_each_name(Fn&& fn) const {
      for (size_t i = 0; i < size(); ++i) fn(name(i));
    }
    size_t size() const { return count_ + more_order_.size(); }
    // The names in the order they came.
    std::string_view name(size_t i) const { return i < count_ ? slot(i).name : *more_order_[i - kInline]; }

   private:
    static constexpr size_t kInline = 8;
    struct Slot {
      std::string_view name;  // of `owned`, or a name that outlives the table
      std::string owned;
      model::Value value;
    };
    // Made as the names come, not with the table: a table is made for every
    // request, and most hold only the running totals.
    alignas(Slot) std::byte slots_[kInline * sizeof(Slot)];
    Slot& slot(size_t i) { return *std::launder(reinterpret_cast<Slot*>(slots_) + i); }
    const Slot& slot(size_t i) const { return *std::launder(reinterpret_cast<const Slot*>(slots_) + i); }
    size_t count_ = 0;
    Vars more_;  // node-based: references to values stay valid
    std::vector<const std::string*> more_order_;  // more_'s names in the order they came
  };

  const Shared* shared_ = nullptr;
  Own own_;
  // The detector learns the own names when it is next asked for: a
  // computation of one line, whose running totals are its only own names,
  // never builds it.
  mutable std::unique_ptr<text::PhraseDetector> detector_;
  mutable size_t detected_ = 0;  // own names in detector_
};

}  // namespace ravix::pipeline
