#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "locale/localizer.h"
#include "model/value.h"
#include "units/catalogue.h"
#include "units/percent.h"
#include "units/unit_factors.h"
#include "units/unit_manager.h"
#include "units/unit_table.h"

namespace ravix::units {
namespace {

struct Catalogue {
  locale::Localizer loc{std::nullopt};
  UnitManager units;
  UnitFactors factors;
  Catalogue() { register_catalogue(loc, units, factors); }
};

// A unit made while a table is open carries what the catalogue says of it;
// made again from other memory, it is the same record.
// An entry's texts are views: the manager keeps its own copy of what a
// caller registers from temporaries, and setting the same entry again (the
// rates of each download) does not copy its texts again.
TEST(UnitManagerTest, KeepsItsOwnCopyOfRegisteredTexts) {
  UnitManager units;
  const locale::Localizer localizer(std::nullopt);
  UnitFactors factors;
  register_catalogue(localizer, units, factors);
  for (int round = 0; round < 3; ++round) {
    std::string name = "ZZQ", format = "%@ zq" + std::to_string(round % 2);
    units.register_entry(UnitEntry{name, format, model::priority::kCurrency, true}, {std::string("zzq")});
    name.assign("xxxx");
    format.assign("garbage text longer than the small-string buffer");
    const UnitEntry* e = units.entry("ZZQ");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->name, "ZZQ");
    EXPECT_EQ(e->format, "%@ zq" + std::to_string(round % 2));
    EXPECT_TRUE(e->currency);
  }
  // A prepared entry is the program's own text.
  ASSERT_NE(units.entry("km"), nullptr);
  EXPECT_EQ(units.entry("km")->name, "km");
}

TEST(UnitTableTest, HandlesCarryTheCatalogueEntryAndRows) {
  Catalogue c;
  const UnitTable table(&c.units, &c.factors);
  MadeUnits made;
  const UnitTable::Open open(table, made);

  const Unit km(std::string("k") + "m");
  ASSERT_FALSE(km.empty());
  EXPECT_EQ(km.record(), Unit("km").record());
  EXPECT_EQ(c.units.entry_of(km), c.units.entry("km"));
  ASSERT_EQ(c.factors.rows_of(km).size(), 1u);
  EXPECT_EQ(c.factors.rows_of(km)[0].base, "m");
  EXPECT_FALSE(km.is_compound());
  EXPECT_TRUE(Unit(kPercent).is_percent());

  // A compound is the session's: no entry, no rows, made once.
  const Unit speed("km*hr^-1");
  EXPECT_TRUE(speed.is_compound());
  EXPECT_EQ(c.units.entry_of(speed), nullptr);
  EXPECT_TRUE(c.factors.rows_of(speed).empty());
  EXPECT_EQ(speed.record(), Unit(std::string("km*hr^-1")).record());
  EXPECT_EQ(made.size(), 1u);

  // A buffer reused for another text gets the unit of its new text.
  std::string buffer = "mile";
  const Unit first(std::string_view(buffer.data(), buffer.size()));
  buffer.replace(0, 4, "yard");
  const Unit second(std::string_view(buffer.data(), buffer.size()));
  EXPECT_EQ(first.text(), "mile");
  EXPECT_EQ(second.text(), "yard");
  EXPECT_FALSE(first == second);
}

// With a unit system, a catalogue unit's record holds its dimension and
// factor; money, which only the day's rates resolve, holds none.
TEST(UnitTableTest, RecordsHoldWhatTheirUnitsResolveTo) {
  Catalogue c;
  c.units.register_entry(UnitEntry{"EUR", "€%@", model::priority::kCurrency, true}, {});
  const UnitSystem system(std::shared_ptr<const UnitFactors>(&c.factors, [](const UnitFactors*) {}));
  const UnitTable table(&c.units, &c.factors, &system);
  MadeUnits made;
  const UnitTable::Open open(table, made);
  const UnitRecord* mile = Unit("mile").record();
  ASSERT_NE(mile->resolved, nullptr);
  EXPECT_EQ(mile->resolved->dimension, Dimension::of(Dimension::Length));
  ASSERT_TRUE(mile->resolved->factor);
  EXPECT_TRUE(mile->resolved->factor->same_value(Ratio{*Decimal::parse("1609.344"), Decimal::from_int(1)}));
  const UnitRecord* eur = Unit("EUR").record();
  EXPECT_NE(eur->entry, nullptr);
  EXPECT_EQ(eur->resolved, nullptr);
}

// Values compare by unit text, whichever table made their records.
TEST(UnitTableTest, UnitsOfTheSameTextAreEqualAcrossTables) {
  const model::Value outside = model::Value{}.with_number_from_int(5).with_unit("km");
  Catalogue c;
  const UnitTable table(&c.units, &c.factors);
  MadeUnits made;
  const UnitTable::Open open(table, made);
  const model::Value inside = model::Value{}.with_number_from_int(5).with_unit("km");
  EXPECT_NE(outside.unit_handle().record(), inside.unit_handle().record());
  EXPECT_EQ(outside, inside);
  EXPECT_FALSE(inside == model::Value{}.with_number_from_int(5).with_unit("m"));
  // A record of no table answers by its text.
  EXPECT_EQ(c.units.entry_of(outside.unit_handle()), c.units.entry("km"));
  EXPECT_EQ(c.factors.rows_of(outside.unit_handle()).size(), 1u);
}

// An entry added after records were made (rates applied between two lines)
// is what the records say from then on.
TEST(UnitTableTest, RecordsFollowEntriesAddedLater) {
  Catalogue c;
  const UnitTable table(&c.units, &c.factors);
  MadeUnits made;
  const UnitTable::Open open(table, made);
  const Unit km("km");
  c.units.register_entry(UnitEntry{"km", "kilometres", model::priority::kUnit, true}, {});
  const Unit again("km");
  EXPECT_EQ(again.record(), km.record());
  ASSERT_NE(c.units.entry_of(km), nullptr);
  EXPECT_EQ(c.units.entry_of(km)->format, "kilometres");
  EXPECT_TRUE(c.units.entry_of(km)->currency);
}

// The session frees the records of made units that nothing holds.
TEST(UnitTableTest, MadeRecordsAreFreedUnlessHeld) {
  MadeUnits made;
  const UnitRecord* held = made.record("m*kgram");
  made.record("m^2*sec");
  made.record("m^3*sec");
  EXPECT_EQ(made.record("m*kgram"), held);
  EXPECT_EQ(made.size(), 3u);
  made.keep_only([&](const UnitRecord* r) { return r == held; });
  EXPECT_EQ(made.size(), 1u);
  EXPECT_EQ(held->text, "m*kgram");
  EXPECT_EQ(made.record(""), nullptr);
}

}  // namespace
}  // namespace ravix::units
