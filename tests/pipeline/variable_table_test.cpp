#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pipeline/variable_table.h"

namespace ravix::pipeline {
namespace {

using model::Value;

Value n(int64_t i) { return Value{}.with_number_from_int(i); }

// Variables past the first few go elsewhere in the table; every one stays
// found, and a slot handed out stays valid while more are made.
TEST(VariableTableTest, ManyVariablesAndLastingSlots) {
  VariableTable::Shared shared;
  shared.set("k", n(7));
  VariableTable vars(&shared);
  Value& first = vars.slot("first");
  EXPECT_TRUE(first.empty());
  for (int i = 0; i < 30; ++i) vars.set("v" + std::to_string(i), n(i));
  first = n(-1);
  EXPECT_EQ(vars.get("first").integer(), -1);
  for (int i = 0; i < 30; ++i) ASSERT_EQ(vars.get("v" + std::to_string(i)).integer(), i) << i;
  vars.set("v3", n(33));
  vars.set("v20", n(220));
  EXPECT_EQ(vars.get("v3").integer(), 33);
  EXPECT_EQ(vars.get("v20").integer(), 220);
  std::vector<std::string> names = vars.names();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names.size(), 32u);  // first, k, v0 .. v29
  EXPECT_TRUE(std::binary_search(names.begin(), names.end(), "k"));
}

// The shared table is read, never written: what a table sets is its own and
// hides the shared variable for that table only.
TEST(VariableTableTest, SharedVariablesAreSeededAndNeverChanged) {
  VariableTable::Shared shared;
  shared.set("pi", n(3));
  shared.set("e", n(2));
  VariableTable a(&shared), b(&shared);
  EXPECT_EQ(a.get("pi").integer(), 3);
  Value& pi = a.slot("pi");
  EXPECT_EQ(pi.integer(), 3) << "a slot starts from the shared value";
  pi = n(4);
  a.set("e", n(5));
  EXPECT_EQ(a.get("pi").integer(), 4);
  EXPECT_EQ(a.get("e").integer(), 5);
  EXPECT_EQ(b.get("pi").integer(), 3);
  EXPECT_EQ(b.get("e").integer(), 2);
  EXPECT_EQ(shared.find("pi")->integer(), 3);
  // A name listed once although it is both shared and own.
  std::vector<std::string> names = a.names();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"e", "pi"}));
  // Set after the tables were made: seen at once.
  shared.set("tau", n(6));
  EXPECT_EQ(b.get("tau").integer(), 6);
}

// Names that the bit filter cannot tell apart (same first byte and length)
// are still told apart by the lookup; names it can are never confused.
TEST(VariableTableTest, NameFilterNeverHidesOrInventsAVariable) {
  VariableTable::Shared shared;
  shared.set("ab", n(1));
  VariableTable vars(&shared);
  EXPECT_EQ(vars.get("ab").integer(), 1);
  EXPECT_TRUE(vars.get("ac").empty());   // same bit, other name
  EXPECT_TRUE(vars.get("abc").empty());  // other length
  EXPECT_TRUE(vars.get("").empty());
  shared.set("", n(9));
  EXPECT_EQ(vars.get("").integer(), 9);
}

}  // namespace
}  // namespace ravix::pipeline
