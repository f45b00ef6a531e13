/*
 * Tests the zone catalogue, machine zone detection, zone extraction and conversion between zones.
 * ZoneCatalog reads an index file of Z (zone) and L (link) lines from a directory. The tests check
 * the names it collects, its sorted listing and its check that every name has a capital. The
 * helpers at, when and zone build the naive times and zone-only values that the extractor, the
 * TzConverter and the ZoneDateStage tests feed in and expect back. zone_dir_with_index writes
 * index text into a new temporary directory, so a catalogue can be built from any index a test
 * needs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "extract/zone_extractor.h"
#include "pipeline/eval_context.h"
#include "pipeline/list_evaluator.h"
#include "stages/zone_date_stage.h"
#include "support/run_cli.h"
#include "support/extracted.h"
#include "support/token_line.h"
#include "tz/machine_zone.h"
#include "tz/prepared_zone_index.h"
#include "tz/tz_converter.h"

namespace ravix::tz {
namespace {

namespace fs = std::filesystem;
using std::chrono::hours;
using std::chrono::microseconds;
using std::chrono::minutes;
using std::chrono::seconds;
using testing::TokenLine;
using model::DateTime;
using model::Value;

// Builds a local wall-clock time with no zone from a calendar date plus hours and minutes.
model::NaiveDateTime at(int y, unsigned m, unsigned d, hours h = hours{0}, minutes min = minutes{0}) {
  return ::date::local_days{::date::year{y} / m / d} + h + min;
}
// Without a zone name, the converter reads the time in the context's zone; expected results carry
// the target zone's name.
Value when(model::NaiveDateTime t, std::optional<std::string> tz = std::nullopt) {
  return Value{}.with_datetime(DateTime{t, std::move(tz)});
}
// A Value holding only a zone name, the form the extractor reports and the converter takes as its
// target.
Value zone(std::string name) { return Value{}.with_tz(std::move(name)); }

// A zone directory whose index holds the given text.
fs::path zone_dir_with_index(std::string_view index) {
  // The index is written under the file name the catalogue reads, so the returned directory can be
  // passed straight to ZoneCatalog.
  fs::path dir = testing::make_temp_dir();
  std::ofstream(dir / "tzdata.zi") << index;
  return dir;
}

// Only the Z and L lines name anything; the R line and the continuation line that starts with a
// digit do not. A link names its second field, the alias, so the names are Arctic/Longyearbyen and
// GMT, not the zones they point to.
constexpr std::string_view kIndex =
    "# version 2099z\n"
    "R d 1916 o - Jun 14 23s 1 S\n"
    "Z Europe/Berlin 0:53:28 - LMT 1893 Ap\n"
    "1 c CE%sT 1945 May 24 2\n"
    "Z Africa/Abidjan -0:16:8 - LMT 1912\n"
    "L Europe/Berlin Arctic/Longyearbyen\n"
    "L Etc/GMT GMT\n";

TEST(ZoneCatalogTest, IndexLinesNameZonesAndLinks) {
  // Names come out in file order, with zones and links interleaved as they appear.
  EXPECT_EQ(names_in_index(kIndex),
            (std::vector<std::string_view>{"Europe/Berlin", "Africa/Abidjan", "Arctic/Longyearbyen", "GMT"}));
}

// Names come out in file order from the first line to a last line without a
// newline, wherever the lines fall; lines that only look like zone or link
// lines name nothing.
TEST(ZoneCatalogTest, IndexLinesAtEveryOffset) {
  // Padding of 0 to 39 bytes shifts where every later line starts.
  for (size_t pad = 0; pad < 40; ++pad) {
    // The padding line of x characters names nothing, and the L line contributes only its second
    // field.
    std::string index = "Z First/Zone 0 - X\n" + std::string(pad, 'x') + "\nL First/Zone Second/Link\n";
    // R lines of varying length sit between the numbered zones and add no names.
    for (int i = 0; i < 20; ++i) index += "R r" + std::string(i % 7, 'y') + " - 1\nZ Zone/N" + std::to_string(i) + " 0\n";
    // Lines that only look like entries name nothing: a Z run into a word, an L with two spaces,
    // and an L with one field. The final Z line has no newline and still counts.
    index += "Zed\nL  spaced\nL Only/Target\nZ Last/Zone";
    std::vector<std::string_view> expected{"First/Zone", "Second/Link"};
    std::vector<std::string> numbered;
    for (int i = 0; i < 20; ++i) numbered.push_back("Zone/N" + std::to_string(i));
    expected.insert(expected.end(), numbered.begin(), numbered.end());
    expected.push_back("Last/Zone");
    EXPECT_EQ(names_in_index(index), expected) << "pad " << pad;
  }
}

// The capitals check reads the index without collecting names: it must agree
// with the names that are collected.
TEST(ZoneCatalogTest, CapitalsCheckAgreesWithTheNames) {
  // An index that names nothing counts as capitalised, because all_of over an empty list is true.
  const struct {
    std::string_view index;
    bool capitalised;
  } cases[] = {
      {"Z Europe/Berlin 1\nL Europe/Berlin Arctic/Longyearbyen\n", true},
      {"L Target lower/link\n", false},
      {"L lower/target Link\n", true},
      {"Z \t lower 0\n", false},
      {"Z  Spaced 0\n", true},
      {"Z \nL Only/Target\nZx lower\nR lower\n lower\n", true},
      {"Z Europe/Berlin 1\nZ last/without/newline", false},
      {"Z mixedCase 0\n", true},
  };
  for (const auto& c : cases) {
    const std::vector<std::string_view> names = names_in_index(c.index);
    // The answer computed from the collected names must equal the catalogue's own check on a
    // directory holding the same index.
    EXPECT_EQ(std::all_of(names.begin(), names.end(), has_ascii_capital), c.capitalised) << c.index;
    EXPECT_EQ(ZoneCatalog(zone_dir_with_index(c.index)).all_capitalised(), c.capitalised) << c.index;
  }
}

// The build's answer about the system's index is the one reading it gives,
// and is taken only for the file it was made from.
TEST(ZoneCatalogTest, PreparedCapitalsAnswerIsTheIndexs) {
  const fs::path index = ZoneCatalog::system_dir() / ZoneCatalog::kIndexFile;
  const PreparedZoneIndex& prepared = prepared_zone_index();
  // The build's recorded answer is used only when it exists and the identity of the system's index
  // file is the one recorded; otherwise there is nothing to compare against.
  if (!prepared.known || index_identity(index) != prepared.identity)
    GTEST_SKIP() << "the system's zone index is not the one the build read";
  // Binary mode keeps the bytes exactly as the catalogue sees them.
  std::ifstream in(index, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::vector<std::string_view> names = names_in_index(text);
  // An empty list would make all_of trivially true, so the comparison needs at least one name.
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(prepared.all_capitalised, std::all_of(names.begin(), names.end(), has_ascii_capital));
  EXPECT_EQ(ZoneCatalog::system().all_capitalised(), prepared.all_capitalised);
  // Another directory with a copy of the same bytes is read, not matched.
  const fs::path copy = zone_dir_with_index(text);
  // Identity belongs to the file, not its bytes: a copy elsewhere gets another identity, so its
  // catalogue must compute the answer by reading, and the answer must still match.
  EXPECT_NE(index_identity(copy / ZoneCatalog::kIndexFile), prepared.identity);
  EXPECT_EQ(ZoneCatalog(copy).all_capitalised(), prepared.all_capitalised);
  // A file that does not exist has no identity at all.
  EXPECT_FALSE(index_identity(copy / "missing").has_value());
}

TEST(ZoneCatalogTest, ListsTheIndexOfItsDirectoryInNameOrder) {
  const ZoneCatalog zones(zone_dir_with_index(kIndex));
  // names() is sorted by name, unlike names_in_index, which keeps file order.
  EXPECT_EQ(zones.names(),
            (std::vector<std::string_view>{"Africa/Abidjan", "Arctic/Longyearbyen", "Europe/Berlin", "GMT"}));
  EXPECT_TRUE(zones.contains("GMT"));
  // contains needs the whole name; "Europe" is only the first part of one.
  EXPECT_FALSE(zones.contains("Europe"));
  EXPECT_TRUE(zones.all_capitalised());

  // A single lower-case name is enough to make all_capitalised false; a directory with no index
  // lists no names.
  EXPECT_FALSE(ZoneCatalog(zone_dir_with_index("Z lower/case 0 - LMT\n")).all_capitalised());
  EXPECT_TRUE(ZoneCatalog(testing::make_temp_dir()).names().empty());
}

TEST(ZoneCatalogTest, SystemCatalogueHoldsTheDatabasesNames) {
  const ZoneCatalog& zones = ZoneCatalog::system();
  for (const char* name : {"UTC", "Europe/Berlin", "America/New_York", "US/Eastern", "Etc/GMT+5"})
    EXPECT_TRUE(zones.contains(name)) << name;
  // Lookups are case-exact, and localtime is a file in zone directories rather than a catalogued
  // name.
  for (const char* name : {"Berlin", "europe/berlin", "localtime", ""}) EXPECT_FALSE(zones.contains(name)) << name;
  EXPECT_TRUE(std::is_sorted(zones.names().begin(), zones.names().end()));
  EXPECT_TRUE(ZoneCatalog::locate("Europe/Berlin").has_value());
  EXPECT_FALSE(ZoneCatalog::locate("Mars/Olympus_Mons").has_value());
}

// A TZ value names a zone when it is a catalogued name, optionally after one leading colon. POSIX
// rule strings, file paths, unknown names, the empty string and a lone colon give nothing.
TEST(MachineZoneTest, TzValuesThatNameAZone) {
  const ZoneCatalog& zones = ZoneCatalog::system();
  struct Case {
    const char* value;
    std::optional<std::string> zone;
  };
  const Case cases[] = {
      {"Europe/Berlin", "Europe/Berlin"},
      {":America/New_York", "America/New_York"},
      {"UTC", "UTC"},
      {"CET-1CEST,M3.5.0,M10.5.0/3", std::nullopt},
      {"/usr/share/zoneinfo/Europe/Berlin", std::nullopt},
      {"Mars/Olympus_Mons", std::nullopt},
      {"", std::nullopt},
      {":", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(zone_from_tz_value(c.value, zones), c.zone) << c.value;
}

TEST(MachineZoneTest, LinksIntoTheZoneDirectory) {
  const ZoneCatalog& zones = ZoneCatalog::system();
  const fs::path dir = testing::make_temp_dir();
  const fs::path zoneinfo = zones.dir();
  fs::create_symlink(zoneinfo / "Europe/Berlin", dir / "absolute");
  fs::create_symlink(zoneinfo.lexically_relative(dir) / "America/New_York", dir / "relative");
  fs::create_symlink(zoneinfo / "US/Eastern", dir / "to_a_link");
  fs::create_symlink(zoneinfo / "posix/Europe/Berlin", dir / "posix");
  // This link points at another link in the temporary directory, not into the zone directory.
  fs::create_symlink(dir / "absolute", dir / "outside");
  std::ofstream(dir / "plain") << "TZif";

  // Only the link's own target is read: it must lie inside the zone directory and, below it, be a
  // catalogued name. So posix/Europe/Berlin, the link to a link outside, a plain file and a
  // missing path all give nothing.
  EXPECT_EQ(zone_from_link(dir / "absolute", zones), "Europe/Berlin");
  EXPECT_EQ(zone_from_link(dir / "relative", zones), "America/New_York");
  // The name the link gives, not the zone that name is itself linked to.
  EXPECT_EQ(zone_from_link(dir / "to_a_link", zones), "US/Eastern");
  for (const char* none : {"posix", "outside", "plain", "missing"})
    EXPECT_EQ(zone_from_link(dir / none, zones), std::nullopt) << none;
}

// Among the zones whose UTC offset at the given instant equals the one asked for, the first in
// listing order wins. For example, offset zero in January gives Africa/Abidjan, the first such
// zone alphabetically. An offset no zone has, such as seventeen seconds, gives
// America/Los_Angeles.
TEST(MachineZoneTest, OffsetGuessTakesTheFirstZoneInListingOrder) {
  const ZoneCatalog& zones = ZoneCatalog::system();
  // A fixed instant in northern winter, so daylight saving does not change which zones share an
  // offset.
  const ::date::sys_seconds winter = ::date::sys_days{::date::year{2024} / 1 / 15} + hours{12};
  struct Case {
    seconds offset;
    const char* zone;
  };
  const Case cases[] = {
      {seconds{0}, "Africa/Abidjan"},
      {hours{1}, "Africa/Algiers"},
      {-hours{5}, "America/Atikokan"},
      {hours{13} + minutes{45}, "NZ-CHAT"},
      {seconds{17}, "America/Los_Angeles"},  // no zone has it
  };
  for (const Case& c : cases) EXPECT_EQ(zone_with_offset(c.offset, winter, zones), c.zone) << c.offset.count();
}

using testing::Found;

// Keeps only the items the extractor reports with the Unit attribute kind, which is how zones are
// reported.
std::vector<Found> zones_in(const pipeline::Evaluator& extractor, const std::string& line) {
  return testing::found_by(extractor, line, model::AttrKind::Unit);
}

// Full names are found as written, including spaces around the slash, while the value holds the
// name without them. City words are found only with the database's capitals, so lower-case forms
// and region words like Central find nothing.
TEST(TzExtractorTest, FindsDatabaseNamesWithTheirCapitals) {
  const extract::ZoneExtractor extractor(ZoneCatalog::system());
  struct Case {
    const char* line;
    std::vector<Found> found;
  };
  const std::vector<Case> cases = {
      {"now in Europe/Berlin", {{"Europe/Berlin", zone("Europe/Berlin"), 102}}},
      {"now in Europe / Berlin", {{"Europe / Berlin", zone("Europe/Berlin"), 102}}},
      {"UTC now", {{"UTC", zone("UTC"), 102}}},
      {"14:30 in Etc/GMT+5", {{"Etc/GMT+5", zone("Etc/GMT+5"), 102}}},
      {"America/Argentina/Buenos_Aires 9:00", {{"America/Argentina/Buenos_Aires", zone("America/Argentina/Buenos_Aires"), 102}}},
      {"now in utc", {}},
      {"now in berlin", {}},
      // City names are the last parts of the database's names, with its
      // capitals (this used to find nothing).
      {"now in Berlin", {{"Berlin", zone("Europe/Berlin"), 102}}},
      {"time in New York", {{"New York", zone("America/New_York"), 102}}},
      {"time in new york", {}},
      {"Central time", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(zones_in(extractor, c.line), c.found) << c.line;
}

TEST(TzExtractorTest, NamesWithoutCapitalsAreStillFound) {
  // The shortcut for lines without capitals holds only while every name has one.
  const ZoneCatalog zones(zone_dir_with_index("Z lower/case 0 - LMT\nZ Upper/Case 0 - LMT\n"));
  const extract::ZoneExtractor extractor(zones);
  EXPECT_EQ(zones_in(extractor, "now in lower/case"), (std::vector<Found>{{"lower/case", zone("lower/case"), 102}}));
  EXPECT_EQ(zones_in(extractor, "now in upper/case"), std::vector<Found>{});
}

// A chain holding only a TzConverter over the system catalogue, plus an evaluation context whose
// zone is the given one.
struct Conversion {
  // Held by shared_ptr because ZoneDateStage is built from the same chain.
  std::shared_ptr<units::ConverterChain> chain = std::make_shared<units::ConverterChain>();
  pipeline::ListEvaluator none;
  // Declared after none because the context is built from it, and members are initialised in
  // declaration order.
  pipeline::EvalContext ctx{none};

  // The source zone comes from the context, whatever the machine's zone is.
  explicit Conversion(std::optional<std::string> context_zone = "Europe/Berlin") {
    chain->add(std::make_unique<TzConverter>(ZoneCatalog::system()));
    ctx.set_zone(std::move(context_zone));
  }
  // Converts through the chain's only converter to a target holding just the zone name; the
  // context's environment supplies the source zone.
  std::optional<Value> convert(const Value& value, std::string target) {
    return chain->converters()[0]->convert(value, Value{}.with_tz(std::move(target)), ctx.conversion_env());
  }
};

// Worked numbers, with times read in Berlin unless they carry a zone. 12:00 in July is CEST,
// UTC+2, so 10:00 UTC; in January it is CET, UTC+1, so 11:00. 09:00 on March 15 is 08:00 UTC,
// which is 17:00 in Tokyo at UTC+9. 20:00 on December 31 is 19:00 UTC, which is 08:00 next day in
// Auckland at UTC+13. New York noon in July is UTC−4, so 16:00 UTC.
TEST(TzConverterTest, BothHalvesOfTheYear) {
  Conversion c;
  struct Case {
    const char* what;
    Value value;
    const char* target;
    Value expected;
  };
  const Case cases[] = {
      {"summer", when(at(2024, 7, 1, hours{12})), "UTC", when(at(2024, 7, 1, hours{10}), "UTC")},
      {"winter", when(at(2024, 1, 15, hours{12})), "UTC", when(at(2024, 1, 15, hours{11}), "UTC")},
      {"into a zone ahead", when(at(2024, 3, 15, hours{9})), "Asia/Tokyo", when(at(2024, 3, 15, hours{17}), "Asia/Tokyo")},
      {"across midnight", when(at(2024, 12, 31, hours{20})), "Pacific/Auckland",
       when(at(2025, 1, 1, hours{8}), "Pacific/Auckland")},
      {"a zone of its own wins over the context's", when(at(2024, 7, 1, hours{12}), "America/New_York"), "UTC",
       when(at(2024, 7, 1, hours{16}), "UTC")},
      {"sub-seconds stay", when(at(2024, 7, 1, hours{12}) + microseconds{5}), "UTC",
       when(at(2024, 7, 1, hours{10}) + microseconds{5}, "UTC")},
  };
  for (const Case& k : cases) EXPECT_EQ(c.convert(k.value, k.target), k.expected) << k.what;
}

TEST(TzConverterTest, SkippedAndRepeatedHoursAndNonDates) {
  Conversion c;
  // In Berlin, 02:30 on March 31, 2024 never occurs and on October 27 it occurs twice; neither
  // gives a result.
  EXPECT_FALSE(c.convert(when(at(2024, 3, 31, hours{2}, minutes{30})), "UTC"));   // skipped
  EXPECT_FALSE(c.convert(when(at(2024, 10, 27, hours{2}, minutes{30})), "UTC"));  // repeated
  // A zone the database does not know is an error that names it.
  const std::optional<Value> unknown = c.convert(when(at(2024, 7, 1)), "Mars/Olympus_Mons");
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->error_kind(), ErrorKind::UnknownZone);
  EXPECT_EQ(unknown->error_detail(), "Mars/Olympus_Mons");
  // A number to convert, or a target that is a unit rather than a zone, gives no result instead of
  // an error value.
  EXPECT_FALSE(c.convert(Value{}.with_number(Decimal::from_int(5)), "UTC"));
  EXPECT_FALSE(c.chain->converters()[0]->convert(when(at(2024, 7, 1)), Value{}.with_unit("sec"), c.ctx.conversion_env()));
}

// A context zone the database lacks behaves exactly like having no context zone.
TEST(TzConverterTest, AContextZoneThatNamesNoZoneCountsAsAbsent) {
  Conversion bad_context("Mars/Olympus_Mons");
  Conversion no_context(std::nullopt);
  const Value noon = when(at(2024, 7, 1, hours{12}));
  std::optional<Value> converted = bad_context.convert(noon, "UTC");
  ASSERT_TRUE(converted);
  EXPECT_EQ(converted, no_context.convert(noon, "UTC"));
}

// A zone token followed by a date-time token becomes one element holding the time converted to
// that zone. A time that does not exist becomes one error element. The reverse order is not this
// stage's to evaluate.
TEST(TzDateEvalTest, ZoneBeforeADateTime) {
  Conversion c;
  const stages::ZoneDateStage evaluator(c.chain);
  TokenLine good({{"UTC", zone("UTC")}, {"2024-07-01 12:00", when(at(2024, 7, 1, hours{12}))}});
  std::optional<model::ElementList> out = evaluator.eval(good.list(), c.ctx);
  ASSERT_TRUE(out);
  ASSERT_EQ(out->size(), 1u);
  EXPECT_EQ((*out)[0].value, when(at(2024, 7, 1, hours{10}), "UTC"));

  TokenLine skipped({{"UTC", zone("UTC")}, {"2024-03-31 02:30", when(at(2024, 3, 31, hours{2}, minutes{30}))}});
  out = evaluator.eval(skipped.list(), c.ctx);
  ASSERT_TRUE(out);
  ASSERT_EQ(out->size(), 1u);
  EXPECT_TRUE((*out)[0].value.is_error());

  TokenLine after({{"2024-07-01 12:00", when(at(2024, 7, 1, hours{12}))}, {"UTC", zone("UTC")}});
  EXPECT_FALSE(evaluator.eval(after.list(), c.ctx));
}

}  // namespace
}  // namespace ravix::tz
