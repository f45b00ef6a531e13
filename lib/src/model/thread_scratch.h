#pragma once
// Working space that a call borrows from its thread for the length of the
// call: a buffer that every line fills and empties again (the matches of a
// phrase search, the combiner's selection) keeps its capacity from one line
// to the next instead of allocating each time. There is one buffer per type
// and thread, shared by every borrower of that type: two borrows of one type
// at once on one thread would overwrite each other's contents, so debug
// builds check that a borrow ends before the next one begins (Release builds
// carry no flag and no check).

#include <cassert>

namespace ravix::model {

template <class T>
class ThreadScratch {
 public:
  ThreadScratch() : slot_(slot()) {
#ifndef NDEBUG
    assert(!slot_.busy && "a thread's scratch buffer borrowed twice at once");
    slot_.busy = true;
#endif
  }
  ~ThreadScratch() {
#ifndef NDEBUG
    slot_.busy = false;
#endif
  }
  ThreadScratch(const ThreadScratch&) = delete;
  ThreadScratch& operator=(const ThreadScratch&) = delete;

  T& operator*() const { return slot_.value; }
  T* operator->() const { return &slot_.value; }

 private:
  struct Slot {
    T value;
#ifndef NDEBUG
    bool busy = false;
#endif
  };
  static Slot& slot() {
    thread_local Slot s;
    return s;
  }
  Slot& slot_;
};

}  // namespace ravix::model
