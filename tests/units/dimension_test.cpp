/*
 * Tests the dimension algebra: products, quotients, powers and roots of base-quantity exponents,
 * the test for a single base, and that currency, angle and data remain kinds of their own.
 */
#include <gtest/gtest.h>

#include "units/dimension.h"

namespace ravix::units {
namespace {

// One dimension per base, each at exponent one, shared by the tests below.
const Dimension kLength = Dimension::of(Dimension::Length);
const Dimension kTime = Dimension::of(Dimension::Time);
const Dimension kMass = Dimension::of(Dimension::Mass);

TEST(DimensionTest, Algebra) {
  const Dimension speed = kLength.over(kTime);
  EXPECT_EQ(speed.exponent(Dimension::Length), 1);
  EXPECT_EQ(speed.exponent(Dimension::Time), -1);
  EXPECT_EQ(speed.times(kTime), kLength);
  EXPECT_TRUE(speed.over(speed).dimensionless());
  EXPECT_FALSE(speed.dimensionless());

  // Built mass first, yet printed as L·M·T⁻², so the text follows a fixed base order rather than
  // the order of the calls.
  const Dimension force = kMass.times(kLength).over(kTime.pow(2));
  EXPECT_EQ(force.to_string(), "L·M·T⁻²");
  EXPECT_EQ(Dimension().to_string(), "1");

  EXPECT_EQ(kLength.pow(2).root(2), kLength);
  // Roots exist only where every exponent divides evenly; a zeroth root is refused.
  EXPECT_EQ(kLength.pow(3).root(2), std::nullopt);  // √m³ has no dimension
  EXPECT_EQ(kLength.root(0), std::nullopt);
  // The empty dimension is its own root of any degree.
  EXPECT_EQ(Dimension().root(3), Dimension());
}

// Only one base at exponent one qualifies; squares, quotients and the empty dimension give
// nothing.
TEST(DimensionTest, SingleBaseIsOneQuantityToTheFirstPower) {
  EXPECT_EQ(kLength.single_base(), Dimension::Length);
  EXPECT_EQ(Dimension::of(Dimension::Currency).single_base(), Dimension::Currency);
  EXPECT_EQ(kLength.pow(2).single_base(), std::nullopt);
  EXPECT_EQ(kLength.over(kTime).single_base(), std::nullopt);
  EXPECT_EQ(Dimension().single_base(), std::nullopt);
}

// Money is no other quantity, and angle and information are not plain numbers.
TEST(DimensionTest, CurrencyAngleAndDataAreTheirOwnKinds) {
  const Dimension money = Dimension::of(Dimension::Currency);
  for (Dimension::Base b : {Dimension::Length, Dimension::Mass, Dimension::Angle, Dimension::Data})
    EXPECT_FALSE(money == Dimension::of(b));
  EXPECT_FALSE(Dimension::of(Dimension::Angle).dimensionless());
  EXPECT_FALSE(Dimension::of(Dimension::Data).dimensionless());
}

}  // namespace
}  // namespace ravix::units
