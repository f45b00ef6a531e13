#include "units/prepared_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "locale/localizer.h"
#include "units/catalogue.h"

namespace ravix::units {
namespace {

using Words = std::vector<std::pair<std::string, std::string>>;
using Entries = std::vector<std::tuple<std::string, std::string, int64_t>>;
using Factors = std::vector<std::tuple<std::string, std::string, std::string>>;

struct Contents {
  Words words;
  Entries entries;
  Factors factors;
  size_t max_words = 0;
};

Contents contents_of(const UnitManager& units, const UnitFactors& factors) {
  Contents c;
  units.detector().for_each([&](std::string_view w, std::string_view u) { c.words.emplace_back(w, u); });
  units.for_each_entry([&](const UnitEntry& e) { c.entries.emplace_back(e.name, e.format, e.priority); });
  factors.for_each([&](std::string_view n, std::string_view b, const Decimal& f) {
    // The representation, not just the value: 1.0 and 1 print differently.
    c.factors.emplace_back(n, b, f.to_string());
  });
  std::sort(c.words.begin(), c.words.end());
  std::sort(c.entries.begin(), c.entries.end());
  std::sort(c.factors.begin(), c.factors.end());
  return c;
}

// The tables compiled into the library must be exactly what building the
// catalogue from the built-in vocabulary gives today: a stale or lossy table
// would silently change answers.
TEST(PreparedCatalogue, EqualsTheCatalogueBuiltFromTheVocabulary) {
  const locale::Localizer localizer{std::nullopt};
  UnitManager built_units;
  UnitFactors built_factors;
  build_catalogue(localizer, built_units, built_factors);

  const PreparedCatalogue* prepared = prepared_catalogue();
  ASSERT_NE(prepared, nullptr);
  UnitManager loaded_units;
  UnitFactors loaded_factors;
  load_prepared(*prepared, loaded_units, loaded_factors);

  const Contents built = contents_of(built_units, built_factors);
  const Contents loaded = contents_of(loaded_units, loaded_factors);
  EXPECT_GT(built.words.size(), 2000u);
  EXPECT_EQ(loaded.words, built.words);
  EXPECT_EQ(loaded.entries, built.entries);
  EXPECT_EQ(loaded.factors, built.factors);

  // Detection over the loaded words behaves the same, phrases of several
  // tokens included (their window sizes come with the tables).
  for (const std::string line : {"3 square kilometers + 2 sq ft in cubic inches and 5 km",
                                 "5 km ² + 3 Em ² in m³", "2 MiB + 1 kibibyte in bytes"}) {
    auto found = [&](const UnitManager& units) {
      std::vector<std::pair<std::string, size_t>> out;
      for (const auto& m : units.detector().detect(text::Substr{line, 0, line.size()}))
        out.emplace_back(m.value, m.substr.start);
      return out;
    };
    EXPECT_EQ(found(loaded_units), found(built_units)) << line;
    EXPECT_GE(found(built_units).size(), 3u) << line;
  }
}

}  // namespace
}  // namespace ravix::units
