#include "model/element_list.h"

#include <cstdlib>
#include <iterator>
#include <stdexcept>

namespace ravix::model {

namespace {
// Bounds are caller contracts; breaking one is a programming error.
void require(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

// The storage kept on each thread: plain data with constant initialisers,
// so that reading it costs no check of whether the thread's copy is made
// yet, as a thread's object with a constructor does on every access.
struct ElementList::Pool {
  // Enough for the lists alive at once in a line's run; buffers longer than
  // a line's usual elements go back to the heap rather than sit here.
  static constexpr size_t kKept = 32;
  static constexpr size_t kLongestKept = 64;
  static thread_local Shared* kept[kKept];
  static thread_local size_t count;
  // Lists can outlive their thread's pool (a static holding one, destroyed
  // after the thread's own objects): from then on storage is not kept.
  static thread_local bool gone;
  // Whether the thread frees what it keeps when it ends: made with the
  // first storage kept.
  static thread_local bool armed;
  struct Release {
    ~Release() {
      gone = true;
      for (size_t i = 0; i < count; ++i) delete kept[i];
      count = 0;
    }
  };
  static void arm() {
    thread_local Release release;
    (void)release;
    armed = true;
  }
};

thread_local ElementList::Shared* ElementList::Pool::kept[ElementList::Pool::kKept] = {};
thread_local size_t ElementList::Pool::count = 0;
thread_local bool ElementList::Pool::gone = false;
thread_local bool ElementList::Pool::armed = false;

ElementList::Store ElementList::fresh_store() {
  if (Pool::count == 0) return Store(new Shared);
  Shared* shared = Pool::kept[--Pool::count];
#ifndef NDEBUG
  shared->owner = std::this_thread::get_id();
#endif
  return Store(shared);
}

void ElementList::recycle(Shared* shared) noexcept {
  if (Pool::gone || Pool::count >= Pool::kKept || shared->elements.capacity() > Pool::kLongestKept) {
    delete shared;
    return;
  }
  if (!Pool::armed) Pool::arm();
  shared->elements.clear();
  Pool::kept[Pool::count++] = shared;
}

ElementList::ElementList(Elements elements) : store_(fresh_store()) {
  *store_ = std::move(elements);
  end_ = store_->size();
  sync();
}

void ElementList::own_slow() {
  if (!store_) {
    store_ = fresh_store();
    begin_ = end_ = 0;
    sync();
    return;
  }
  if (store_.use_count() == 1 && begin_ == 0 && end_ == store_->size()) return;
  if (store_.use_count() == 1) {
    // Alone with a wider storage (what is left of a slice): trim in place.
    store_->erase(store_->begin() + static_cast<std::ptrdiff_t>(end_), store_->end());
    store_->erase(store_->begin(), store_->begin() + static_cast<std::ptrdiff_t>(begin_));
  } else {
    Store copy = fresh_store();
    copy->assign(begin(), end());
    store_ = std::move(copy);
  }
  begin_ = 0;
  end_ = store_->size();
  sync();
}

void ElementList::append(ElementList&& tail) {
  if (tail.empty()) return;
  own();
  if (tail.store_.use_count() == 1) {
    store_->insert(store_->end(), std::make_move_iterator(tail.store_->begin() + static_cast<std::ptrdiff_t>(tail.begin_)),
                   std::make_move_iterator(tail.store_->begin() + static_cast<std::ptrdiff_t>(tail.end_)));
  } else {
    store_->insert(store_->end(), tail.begin(), tail.end());
  }
  end_ = store_->size();
  sync();
}

const Element& ElementList::get(size_t i) const {
  if (i >= size()) throw std::out_of_range("element list index");
  return data()[i];
}

Element& ElementList::get(size_t i) {
  if (i >= size()) throw std::out_of_range("element list index");
  own();
  return (*store_)[i];
}

Elements ElementList::elements() && {
  own();
  Elements out = std::move(*store_);
  store_.reset();  // the shared block serves again
  begin_ = end_ = 0;
  sync();
  return out;
}

ElementList ElementList::slice(size_t a, size_t b) const {
  if (a >= b) return {};
  require(b <= size());
  ElementList part;
  part.store_ = store_;
  part.begin_ = begin_ + a;
  part.end_ = begin_ + b;
  part.sync();
  return part;
}

std::optional<AttrText> ElementList::attr_text_of(size_t a, size_t b) const {
  if (a >= size()) return std::nullopt;
  const Element* e = data();
  AttrText merged(text::Substr{e[a].attr_text.range().text, 0, 0});
  for (size_t i = a; i < b && i < size(); ++i) merged.merge(e[i].attr_text);
  return merged;
}

void ElementList::replace(size_t a, size_t b, const ElementList& list) {
  require(a <= b && b <= size());
  if (list.store_ && list.store_ == store_) {
    // `list` shares this list's storage, which is about to change: insert a
    // copy of its elements instead.
    replace(a, b, ElementList(Elements(list.begin(), list.end())));
    return;
  }
  own();
  const auto at = store_->begin() + static_cast<std::ptrdiff_t>(a);
  store_->insert(store_->erase(at, store_->begin() + static_cast<std::ptrdiff_t>(b)), list.begin(), list.end());
  end_ = store_->size();
  sync();
}

void ElementList::replace_with_element(size_t a, size_t b, Element e) {
  require(a <= b && b <= size());
  if (store_ && store_.use_count() > 1) {
    // Shared: build the changed list at once rather than copy the whole of
    // it and then move its tail.
    Store fresh = fresh_store();
    Elements& out = *fresh;
    out.reserve(size() - (b - a) + 1);
    out.insert(out.end(), begin(), begin() + a);
    out.push_back(std::move(e));
    out.insert(out.end(), begin() + b, end());
    adopt(std::move(fresh));
    return;
  }
  own();
  const auto at = store_->begin() + static_cast<std::ptrdiff_t>(a);
  if (a == b) {
    store_->insert(at, std::move(e));
  } else {
    *at = std::move(e);
    store_->erase(at + 1, store_->begin() + static_cast<std::ptrdiff_t>(b));
  }
  end_ = store_->size();
  sync();
}

void ElementList::replace_with_value(size_t a, size_t b, Value value) {
  require(a < size());
  if (store_ && store_.use_count() > 1) {
    // Shared: the changed list is built at once, the new element's text
    // merged in its place.
    require(a <= b && b <= size());
    const Element* e = data();
    const size_t end = b;
    Store fresh = fresh_store();
    Elements& out = *fresh;
    out.reserve(size() - (end - a) + 1);
    // Most replacements start at the list's start or run to its end: an
    // empty range is not inserted.
    if (a > 0) out.insert(out.end(), e, e + a);
    Element& merged = out.emplace_back(value, AttrText(text::Substr{e[a].attr_text.range().text, 0, 0}));
    for (size_t i = a; i < end; ++i) merged.attr_text.merge(e[i].attr_text);
    if (end < size()) out.insert(out.end(), e + end, e + size());
    adopt(std::move(fresh));
    return;
  }
  AttrText merged = *attr_text_of(a, b);
  replace_with_element(a, b, Element{std::move(value), std::move(merged)});
}

void ElementList::replace_each_with_value(const std::vector<RangeValue>& ranges) {
  if (ranges.empty()) return;
  Store fresh = fresh_store();
  Elements& out = *fresh;
  out.reserve(size());
  size_t next = 0;
  const Element* e = data();
  for (const RangeValue& r : ranges) {
    require(next <= r.start && r.start < r.end && r.end <= size());
    if (next < r.start) out.insert(out.end(), begin() + next, begin() + r.start);
    // The merged text is made in its place rather than copied in.
    Element& merged = out.emplace_back(r.value, AttrText(text::Substr{e[r.start].attr_text.range().text, 0, 0}));
    for (size_t i = r.start; i < r.end; ++i) merged.attr_text.merge(e[i].attr_text);
    next = r.end;
  }
  if (next < size()) out.insert(out.end(), begin() + next, end());
  adopt(std::move(fresh));
}

void ElementList::replace_with_kind(size_t a, size_t b, AttrKind kind, Value value) {
  require(a < size());
  AttrText merged = *attr_text_of(a, b);
  text::Substr range = merged.range();
  replace_with_element(a, b, Element{std::move(value), AttrText(range, kind, range.start, range.len)});
}

std::string ElementList::to_string() const {
  if (empty()) return "ElementList - empty";
  std::string out = "ElementList {\n";
  for (size_t i = 0; i < size(); ++i) out += "  [" + std::to_string(i) + "]: " + data()[i].to_string() + "\n";
  return out + "}";
}

}  // namespace ravix::model
