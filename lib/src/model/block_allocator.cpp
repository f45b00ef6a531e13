#include "model/block_allocator.h"

#include <array>
#include <bit>

namespace ravix::model::blocks {

namespace {

// Classes of 256 bytes (a one-element buffer) to 16 KiB, doubling; smaller
// requests are the C library's fast path already, larger ones rare (a very
// long line).
constexpr size_t kSmallestShift = 8;
constexpr size_t kClasses = 7;
constexpr size_t kLargest = size_t{1} << (kSmallestShift + kClasses - 1);
// At most this many bytes kept per class, so a thread holds ~220 KiB at most.
constexpr size_t kKeptBytesPerClass = 32 * 1024;

struct Cache {
  struct FreeBlock {
    FreeBlock* next;
  };
  std::array<FreeBlock*, kClasses> heads{};
  std::array<size_t, kClasses> counts{};
  ~Cache();
};

// Blocks released after the thread's cache is gone (a list that outlives it
// in a static) go straight back to the heap.
thread_local bool cache_gone = false;

Cache::~Cache() {
  cache_gone = true;
  for (size_t c = 0; c < kClasses; ++c) {
    while (FreeBlock* b = heads[c]) {
      heads[c] = b->next;
      ::operator delete(b);
    }
  }
}

Cache* cache() {
  thread_local Cache c;
  return cache_gone ? nullptr : &c;
}

// The class whose blocks hold `bytes`, or kClasses when none should.
size_t class_of(size_t bytes) {
  if (bytes <= (size_t{1} << (kSmallestShift - 1)) || bytes > kLargest) return kClasses;
  const size_t shift = std::bit_width(bytes - 1);  // smallest power of two >= bytes
  return shift < kSmallestShift ? 0 : shift - kSmallestShift;
}

size_t class_bytes(size_t c) { return size_t{1} << (kSmallestShift + c); }

}  // namespace

void* take(size_t bytes) {
  const size_t c = class_of(bytes);
  if (c == kClasses) return ::operator new(bytes);
  if (Cache* cc = cache(); cc && cc->heads[c]) {
    Cache::FreeBlock* b = cc->heads[c];
    cc->heads[c] = b->next;
    --cc->counts[c];
    return b;
  }
  return ::operator new(class_bytes(c));
}

void release(void* block, size_t bytes) noexcept {
  if (!block) return;
  const size_t c = class_of(bytes);
  if (c == kClasses) {
    ::operator delete(block);
    return;
  }
  Cache* cc = cache();
  if (!cc || (cc->counts[c] + 1) * class_bytes(c) > kKeptBytesPerClass) {
    ::operator delete(block);
    return;
  }
  auto* b = static_cast<Cache::FreeBlock*>(block);
  b->next = cc->heads[c];
  cc->heads[c] = b;
  ++cc->counts[c];
}

}  // namespace ravix::model::blocks
