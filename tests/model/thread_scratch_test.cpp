#include "model/thread_scratch.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace ravix::model {
namespace {

using Buffer = std::vector<int>;

// The point of the type: the next borrow on a thread gets the same buffer,
// with the capacity the last one grew, and another thread has its own.
TEST(ThreadScratchTest, BorrowsOnOneThreadShareABufferOtherThreadsHaveTheirOwn) {
  const Buffer* first = nullptr;
  {
    const ThreadScratch<Buffer> s;
    s->assign(100, 7);
    first = &*s;
  }
  {
    const ThreadScratch<Buffer> s;
    EXPECT_EQ(&*s, first);
    EXPECT_GE(s->capacity(), 100u);
  }
  const Buffer* other = nullptr;
  std::thread([&] {
    const ThreadScratch<Buffer> s;
    other = &*s;
  }).join();
  EXPECT_NE(other, first);
}

#ifndef NDEBUG
TEST(ThreadScratchDeathTest, TwoBorrowsAtOnceStopADebugBuild) {
  EXPECT_DEATH(
      {
        const ThreadScratch<Buffer> outer;
        const ThreadScratch<Buffer> inner;
      },
      "borrowed twice");
}
#endif

}  // namespace
}  // namespace ravix::model
