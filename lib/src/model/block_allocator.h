#pragma once
// An allocator for the element buffers of a line's lists. A line makes and
// drops dozens of them; an element is a few hundred bytes, so a buffer of a
// handful is past the C library's fast path for small blocks, and each
// allocation and release went through its slow path. Released blocks are
// kept per thread, by size class, for the next buffers of that size.

#include <cstddef>
#include <new>

namespace ravix::model {

namespace blocks {
// A block of at least `bytes`; `release` takes it back with the same size.
void* take(size_t bytes);
void release(void* block, size_t bytes) noexcept;
}  // namespace blocks

template <class T>
struct BlockAllocator {
  using value_type = T;

  BlockAllocator() noexcept = default;
  template <class U>
  BlockAllocator(const BlockAllocator<U>&) noexcept {}

  T* allocate(size_t n) {
    if (n > static_cast<size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(blocks::take(n * sizeof(T)));
  }
  void deallocate(T* p, size_t n) noexcept { blocks::release(p, n * sizeof(T)); }

  template <class U>
  bool operator==(const BlockAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace ravix::model
