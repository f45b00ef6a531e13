#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "model/line_names.h"
#include "model/name.h"
#include "model/value.h"

namespace ravix::model {
namespace {

// One copy per text, whatever memory the text was asked from.
TEST(NameTest, SameTextSameCopy) {
  const std::string a = "km";
  const std::string b = std::string("k") + "m";
  EXPECT_EQ(Name(a).view().data(), Name(b).view().data());
  EXPECT_EQ(Name(a), Name("km"));
  EXPECT_FALSE(Name("km") == Name("kg"));
  EXPECT_EQ(Name(a).view(), "km");
  EXPECT_EQ(Name("").view().data(), Name().view().data());
  EXPECT_TRUE(Name().empty());
}

// A buffer reused for other text at the same address must not get the name
// it held before (names are remembered by address per thread).
TEST(NameTest, ReusedBufferGetsItsNewText) {
  std::string buffer = "mile";
  const Name first(std::string_view(buffer.data(), buffer.size()));
  buffer.replace(0, 4, "yard");
  const Name second(std::string_view(buffer.data(), buffer.size()));
  EXPECT_EQ(first.view(), "mile");
  EXPECT_EQ(second.view(), "yard");
  EXPECT_FALSE(first == second);
}

// Names made on several threads at once agree, and stay valid after the
// threads are gone.
TEST(NameTest, ThreadsShareOneCopy) {
  std::vector<const char*> seen(4);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < seen.size(); ++t)
    threads.emplace_back([&seen, t] {
      for (int i = 0; i < 200; ++i) Name("unit" + std::to_string(i));
      seen[t] = Name(std::string("furlong")).view().data();
    });
  for (std::thread& th : threads) th.join();
  for (const char* p : seen) EXPECT_EQ(p, Name("furlong").view().data());
  EXPECT_EQ(Name("unit199").view(), "unit199");
}

// Values hold names: copies compare equal, and a value with another name
// does not.
TEST(NameTest, ValuesCompareByName) {
  std::string unit = "ft";
  const Value a = Value{}.with_number_from_int(3).with_unit(unit);
  const Value copy = a;
  unit = "in";
  EXPECT_EQ(copy, a);
  EXPECT_EQ(*copy.unit(), "ft");
  EXPECT_FALSE(Value{}.with_number_from_int(3).with_unit(unit) == a);
}

}  // namespace
}  // namespace ravix::model

namespace ravix::model {
namespace {

// A word of a line is the arena's while one is open, the process's name
// when the process has one, and freed with the arena's sweep unless held.
TEST(LineNameTest, ArenaKeepsUnknownWordsOnlyWhileHeld) {
  const Name known("km");
  NameArena arena;
  const char* held = nullptr;
  {
    NameArena::Open open(arena);
    EXPECT_EQ(line_name("km"), known);
    const Name a = line_name(std::string("qzxv") + "1");
    const Name b = line_name("qzxv1");
    EXPECT_EQ(a.view().data(), b.view().data());
    EXPECT_EQ(a.view(), "qzxv1");
    line_name("qzxv2");
    held = line_name("qzxv3").view().data();
    // A name made of an arena's word while it is open is the process's own
    // copy, never the arena's.
    const Name copied(a.view());
    EXPECT_NE(copied.view().data(), a.view().data());
    EXPECT_EQ(copied.view(), "qzxv1");
  }
  EXPECT_EQ(arena.size(), 3u);
  arena.keep_only([&](std::string_view word) { return word.data() == held; });
  EXPECT_EQ(arena.size(), 1u);
  // Without an open arena a word is an ordinary name.
  EXPECT_EQ(line_name("qzxv4").view().data(), Name("qzxv4").view().data());
}

}  // namespace
}  // namespace ravix::model
