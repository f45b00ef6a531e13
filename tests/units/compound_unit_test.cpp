#include <gtest/gtest.h>

#include <map>
#include <string>

#include "units/compound_unit.h"
#include "units/superscript.h"

namespace ravix::units {
namespace {

CompoundUnit parse(std::string_view text) {
  std::optional<CompoundUnit> u = CompoundUnit::parse(text);
  EXPECT_TRUE(u.has_value()) << text;
  return u.value_or(CompoundUnit());
}

TEST(CompoundUnitTest, CanonicalTextRoundTrips) {
  for (const char* text : {"km", "km*hr^-1", "m^2", "newton*m", "USD*kgram^-1", "sec^-1", "m*sec^-2*kgram", ""}) {
    EXPECT_EQ(parse(text).canonical(), text);
  }
  // one catalogue unit is its own canonical text: every unit a value held
  // before compound units existed still reads the same
  EXPECT_TRUE(parse("m2").is_single());
  EXPECT_FALSE(CompoundUnit::is_compound_text("m2"));
  EXPECT_TRUE(CompoundUnit::is_compound_text("km*hr^-1"));
  // repeated names combine as they are read
  EXPECT_EQ(parse("m*m*sec^-1*m^-1").canonical(), "m*sec^-1");
}

TEST(CompoundUnitTest, MalformedTextIsRefused) {
  for (const char* text : {"*", "km*", "*km", "km^", "km^0", "km^x", "km^2^3", "^2", "km^1000", "km^-"}) {
    EXPECT_EQ(CompoundUnit::parse(text), std::nullopt) << text;
  }
}

TEST(CompoundUnitTest, Algebra) {
  const CompoundUnit m("m"), s("sec"), km("km"), h("hr");
  EXPECT_EQ(m.times(m).canonical(), "m^2");
  EXPECT_EQ(km.over(h).canonical(), "km*hr^-1");
  EXPECT_TRUE(km.over(km).empty());  // identical units cancel
  EXPECT_EQ(m.over(s).over(s).canonical(), "m*sec^-2");
  EXPECT_EQ(m.over(s).pow(2).canonical(), "m^2*sec^-2");
  EXPECT_TRUE(m.pow(0).empty());
  EXPECT_EQ(m.times(m).root(2), m);
  EXPECT_EQ(m.pow(3).root(2), std::nullopt);  // a fractional exponent
  EXPECT_EQ(m.over(s).times(s), m);
  // equality ignores the order, the canonical text keeps it
  EXPECT_EQ(parse("newton*m"), parse("m*newton"));
  EXPECT_NE(parse("newton*m").canonical(), parse("m*newton").canonical());
  EXPECT_NE(parse("m*sec^-1"), parse("m*sec^-2"));
}

TEST(CompoundUnitTest, Display) {
  const std::map<std::string, std::string, std::less<>> symbols = {
      {"km", "km"}, {"hr", "h"},  {"m", "m"},       {"sec", "s"}, {"newton", "N"},
      {"kgram", "kg"}, {"USD", "$%@"}, {"EUR", "€ %@"}, {"CZK", "%@ Kč"}, {"watt", "W"},
  };
  const CompoundUnit::SymbolOf symbol_of = [&](std::string_view name) -> std::optional<std::string_view> {
    auto it = symbols.find(name);
    if (it == symbols.end()) return std::nullopt;
    return std::string_view(it->second);
  };
  struct Case {
    const char* canonical;
    const char* shown;
  };
  const Case cases[] = {
      {"km*hr^-1", "km/h"},
      {"m*sec^-2", "m/s²"},
      {"newton*m", "N·m"},
      {"m^2", "m²"},
      {"sec^-1", "/s"},  // a rate reads as written (was s⁻¹)
      {"sec^-2*m^-1", "/(s²·m)"},
      {"watt*m^-2*kgram^-1", "W/(m²·kg)"},
      {"USD*kgram^-1", "$%@/kg"},  // the sign stays around the number
      {"EUR*kgram^-1", "€ %@/kg"},
      {"CZK*m^-2", "%@ Kč/m²"},
      {"km*USD^-1", "km/USD"},  // a sign cannot stand in a denominator
      {"USD^2", "USD²"},
      {"mystery*sec^-1", "mystery/s"},
  };
  for (const Case& c : cases) EXPECT_EQ(parse(c.canonical).display(symbol_of), c.shown) << c.canonical;
}

TEST(SuperscriptTest, WritesAndReads) {
  EXPECT_EQ(superscript(2), "²");
  EXPECT_EQ(superscript(-12), "⁻¹²");
  for (int n : {0, 1, 3, -1, 10, -24}) {
    const std::string s = superscript(n);
    auto r = read_superscript(s + "rest");
    ASSERT_TRUE(r.has_value()) << n;
    EXPECT_EQ(r->value, n);
    EXPECT_EQ(r->bytes, s.size());
  }
  EXPECT_EQ(read_superscript("2"), std::nullopt);
  EXPECT_EQ(read_superscript("⁻"), std::nullopt);
  EXPECT_EQ(read_superscript("¹²³⁴"), std::nullopt);  // no power anyone writes
}

}  // namespace
}  // namespace ravix::units
