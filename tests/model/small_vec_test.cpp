#include "model/small_vec.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace ravix::model {
namespace {

using Strings = SmallVec<std::string, 2>;

std::vector<std::string> items(const Strings& v) { return {v.begin(), v.end()}; }

// Strings long enough to live on the heap, so that a double free, a leak or
// a use after a move shows under the sanitizers.
std::string word(int i) { return "a word long enough for the heap #" + std::to_string(i); }

TEST(SmallVec, GrowsPastItsInlineRoomAndKeepsOrder) {
  for (int n : {0, 1, 2, 3, 17}) {
    Strings v;
    std::vector<std::string> expected;
    for (int i = 0; i < n; ++i) {
      v.push_back(word(i));
      expected.push_back(word(i));
    }
    EXPECT_EQ(items(v), expected) << n;
    EXPECT_EQ(v.size(), static_cast<size_t>(n));
  }
}

TEST(SmallVec, CopiesAndMovesInlineAndHeapContents) {
  for (int n : {1, 2, 5}) {
    Strings source;
    for (int i = 0; i < n; ++i) source.emplace_back(word(i));
    const std::vector<std::string> expected = items(source);

    Strings copy(source);
    EXPECT_EQ(copy, source);
    Strings moved(std::move(copy));
    EXPECT_EQ(items(moved), expected);
    EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): moved-from is empty by contract
    copy.push_back(word(99));   // and still usable
    EXPECT_EQ(items(copy), std::vector<std::string>{word(99)});

    Strings assigned{word(7), word(8), word(9)};
    assigned = moved;
    EXPECT_EQ(items(assigned), expected);
    assigned = std::move(moved);
    EXPECT_EQ(items(assigned), expected);
    assigned = assigned;  // self-assignment keeps the contents
    EXPECT_EQ(items(assigned), expected);
  }
}

TEST(SmallVec, EraseAppendAndPushOfOwnElement) {
  Strings v{word(0), word(1), word(2)};
  v.erase(v.begin() + 1);
  EXPECT_EQ(items(v), (std::vector<std::string>{word(0), word(2)}));
  v.push_back(v[0]);  // full inline storage: the argument must survive the growth
  EXPECT_EQ(items(v), (std::vector<std::string>{word(0), word(2), word(0)}));
  const Strings tail{word(3), word(4)};
  v.append(tail.begin(), tail.end());
  EXPECT_EQ(v.size(), 5u);
  EXPECT_EQ(v[4], word(4));
  v.erase(v.end() - 1);
  v.clear();
  EXPECT_TRUE(v.empty());
  EXPECT_NE(v, tail);
}

}  // namespace
}  // namespace ravix::model
