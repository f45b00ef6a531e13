#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/block_allocator.h"

namespace ravix::model {
namespace {

// Every size gets a block that holds all of it (the sanitizer build reports
// a write past a short block), from below the smallest class to past the
// largest.
TEST(BlockAllocatorTest, BlocksHoldWhatWasAsked) {
  for (size_t bytes : {1u, 255u, 256u, 257u, 512u, 513u, 1000u, 4096u, 16384u, 16385u, 100000u}) {
    void* block = blocks::take(bytes);
    ASSERT_NE(block, nullptr) << bytes;
    std::memset(block, 0xab, bytes);
    blocks::release(block, bytes);
  }
  blocks::release(nullptr, 100);  // nothing to do
}

// A released block serves the next request of its size class on the thread;
// one of another class does not.
TEST(BlockAllocatorTest, ReleasedBlocksServeTheirClassAgain) {
  // Empty the thread's blocks of the class (up to 4 KiB) first: earlier
  // tests may have left some.
  std::vector<void*> held;
  for (int i = 0; i < 64; ++i) held.push_back(blocks::take(3000));
  void* first = held.back();
  held.pop_back();
  blocks::release(first, 3000);
  void* again = blocks::take(2500);
  EXPECT_EQ(again, first);
  void* other = blocks::take(600);
  EXPECT_NE(other, first);
  blocks::release(other, 600);
  blocks::release(again, 2500);
  for (void* b : held) blocks::release(b, 3000);
}

TEST(BlockAllocatorTest, VectorsGrowAndCopyThroughIt) {
  std::vector<std::string, BlockAllocator<std::string>> v;
  for (int i = 0; i < 2000; ++i) v.push_back("item " + std::to_string(i));
  auto copy = v;
  v.clear();
  v.shrink_to_fit();
  ASSERT_EQ(copy.size(), 2000u);
  EXPECT_EQ(copy[0], "item 0");
  EXPECT_EQ(copy[1999], "item 1999");
}

}  // namespace
}  // namespace ravix::model
