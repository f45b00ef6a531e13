#pragma once
// The ordered elements of one line. Evaluators never change the list they are
// given: they copy it, apply these operations and hand the copy back.

#include <cassert>
#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#ifndef NDEBUG
#include <thread>
#endif

#include "model/element.h"
#include "model/value.h"

namespace ravix::model {

// One range of a list to be replaced by one element with this value.
struct RangeValue {
  size_t start = 0, end = 0;
  Value value;
};

// Copies and slices share the elements until one of them is changed (copy
// on write): evaluators copy their input before they edit it, and nested runs
// work on parts of the line, so sharing keeps a deep run from holding a copy
// of the rest of the line at every level.
class ElementList {
 public:
  ElementList() = default;
  explicit ElementList(Elements elements);
  ElementList(const ElementList&) = default;
  ElementList& operator=(const ElementList&) = default;
  // A list moved from is empty.
  ElementList(ElementList&& other) noexcept
      : store_(std::move(other.store_)), data_(other.data_), begin_(other.begin_), end_(other.end_) {
    other.data_ = nullptr;
    other.begin_ = other.end_ = 0;
  }
  ElementList& operator=(ElementList&& other) noexcept {
    if (this == &other) return *this;
    store_ = std::move(other.store_);
    data_ = other.data_;
    begin_ = other.begin_;
    end_ = other.end_;
    other.data_ = nullptr;
    other.begin_ = other.end_ = 0;
    return *this;
  }
  ~ElementList() = default;
  static ElementList from_elements(Elements elements) { return ElementList(std::move(elements)); }

  // Copied or moved straight into place: lists are built element by element
  // all the time.
  void push(const Element& e) {
    own();
    store_->push_back(e);
    ++end_;
    data_ = store_->data();
  }
  void push(Element&& e) {
    own();
    store_->push_back(std::move(e));
    ++end_;
    data_ = store_->data();
  }
  // Room for `n` elements in all, so that pushing them allocates nothing
  // more.
  void reserve(size_t n) {
    own();
    store_->reserve(n);
    data_ = store_->data();
  }
  // Moves the elements of `tail` to the end.
  void append(ElementList&& tail);

  size_t size() const { return end_ - begin_; }
  bool empty() const { return begin_ == end_; }
  // Bounds-checked; out_of_range past the end.
  const Element& get(size_t i) const;
  Element& get(size_t i);
  const Element& operator[](size_t i) const { return data()[i]; }
  const Element* begin() const { return data(); }
  const Element* end() const { return data() + size(); }
  // The elements themselves, for a caller that is done with the list.
  Elements elements() &&;

  // The same elements in the same storage: a copy or slice nobody changed.
  bool same_storage(const ElementList& other) const {
    return store_ == other.store_ && begin_ == other.begin_ && end_ == other.end_;
  }
  // Elements a..b-1, sharing this list's storage; a >= b gives an empty list.
  ElementList slice(size_t a, size_t b) const;
  // The merged source text of elements a..b-1 (positions past the end are
  // skipped); nothing when a is past the end.
  std::optional<AttrText> attr_text_of(size_t a, size_t b) const;
  // Removes a..b-1 and inserts `list` at a.
  void replace(size_t a, size_t b, const ElementList& list);
  // One element with `value` over the merged text of a..b-1, keeping all
  // typed sub-ranges.
  void replace_with_value(size_t a, size_t b, Value value);
  // replace_with_value for each range, in one pass: the ranges are sorted
  // and do not overlap. Replacing many ranges one by one would move the rest
  // of the list every time (quadratic on a long line).
  void replace_each_with_value(const std::vector<RangeValue>& ranges);
  // Like replace_with_value, but the new element has exactly one sub-range
  // of `kind` over the whole merged range.
  void replace_with_kind(size_t a, size_t b, AttrKind kind, Value value);

  // Debug form, one element per line.
  std::string to_string() const;

 private:
  const Element* data() const { return data_; }
  // Called after every change of the storage or of this list's part of it.
  void sync() { data_ = store_ ? store_->data() + begin_ : nullptr; }
  // Removes a..b-1 and puts `e` at a.
  void replace_with_element(size_t a, size_t b, Element e);
  // Makes the storage this list's alone and exactly its elements, copying
  // them out of shared storage first: called before every change, and
  // inline for the usual case of a list that already is.
  void own() {
    if (store_ && begin_ == 0 && end_ == store_->size() && store_.use_count() == 1) return;
    own_slow();
  }
  void own_slow();

  // The storage that a list's copies and slices share, counted by a plain
  // number: a list lives and dies within one line's run on one thread, and
  // the atomic count of a shared_ptr made every copy of a list (every
  // nested run takes a few) a locked instruction.
  // Debug builds record the thread that took the storage and check that
  // copies and releases of a shared storage happen there: the plain count
  // would be corrupted by two threads.
  struct Shared {
    Elements elements;
    size_t refs = 0;
#ifndef NDEBUG
    std::thread::id owner = std::this_thread::get_id();
#endif
    void check_owner() const {
      assert(owner == std::this_thread::get_id() && "an element list's storage used by two threads");
    }
  };
  class Store {
   public:
    Store() = default;
    explicit Store(Shared* shared) noexcept : shared_(shared) { ++shared_->refs; }
    Store(const Store& other) noexcept : shared_(other.shared_) {
      if (!shared_) return;
      shared_->check_owner();
      ++shared_->refs;
    }
    Store(Store&& other) noexcept : shared_(std::exchange(other.shared_, nullptr)) {}
    Store& operator=(const Store& other) noexcept {
      Store copy(other);
      std::swap(shared_, copy.shared_);
      return *this;
    }
    Store& operator=(Store&& other) noexcept {
      Store taken(std::move(other));
      std::swap(shared_, taken.shared_);
      return *this;
    }
    ~Store() { reset(); }
    void reset() noexcept {
      if (!shared_) return;
      if (shared_->refs > 1) shared_->check_owner();
      if (--shared_->refs == 0) recycle(shared_);
      shared_ = nullptr;
    }
    size_t use_count() const { return shared_ ? shared_->refs : 0; }
    Elements* operator->() const { return &shared_->elements; }
    Elements& operator*() const { return shared_->elements; }
    explicit operator bool() const { return shared_ != nullptr; }
    bool operator==(const Store& other) const { return shared_ == other.shared_; }

   private:
    Shared* shared_ = nullptr;
  };
  // Storage comes from, and goes back to, a few kept on each thread: a
  // line's run makes and drops dozens of short lists, and each would
  // otherwise cost two allocations (the shared block and the buffer).
  static Store fresh_store();
  // Takes `fresh`, storage built apart from this list's, as this list's
  // whole: a list rebuilt in a kept storage reuses its buffer.
  void adopt(Store fresh) {
    store_ = std::move(fresh);
    begin_ = 0;
    end_ = store_->size();
    sync();
  }
  static void recycle(Shared* shared) noexcept;
  struct Pool;

  Store store_;
  // The first element of this list's part, kept rather than found through
  // the storage on every read of an element (the stages read them all the
  // time).
  const Element* data_ = nullptr;
  size_t begin_ = 0, end_ = 0;  // this list's part of the storage
};

}  // namespace ravix::model
