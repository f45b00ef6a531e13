#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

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
