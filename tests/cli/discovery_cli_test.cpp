// What the program says it knows: `--list KIND` agrees with the
// calculator's own lists, one grep-friendly line an entry, and --help
// points at it.

#include <gtest/gtest.h>

#include <sstream>

#include "ravix/calculator.h"
#include "support/run_cli.h"

namespace ravix::testing {
namespace {

std::vector<std::string> fields_of(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) out.push_back(field);
  return out;
}

TEST(DiscoveryCliTest, ListPrintsEveryEntryOfTheCatalogue) {
  const std::pair<const char*, VocabularyKind> kinds[] = {
      {"units", VocabularyKind::Units},           {"functions", VocabularyKind::Functions},
      {"constants", VocabularyKind::Constants},   {"currencies", VocabularyKind::Currencies},
      {"zones", VocabularyKind::Zones},           {"words", VocabularyKind::Words},
  };
  for (const auto& [word, kind] : kinds) {
    const CliRun run = run_cli({"--list", word});
    EXPECT_EQ(run.status, 0) << word;
    // A calculator of its own for each list, as each run has: which words
    // name cities depends on the words known when the first line is read.
    Calculator calc(CalcConfig{});
    const std::vector<VocabularyEntry> expected = calc.list(kind);
    std::stringstream out(run.out);
    size_t n = 0;
    for (std::string line; std::getline(out, line); ++n) {
      ASSERT_LT(n, expected.size()) << word << ": " << line;
      const std::vector<std::string> f = fields_of(line);
      ASSERT_EQ(f.size(), 4u) << line;
      const VocabularyEntry& e = expected[n];
      EXPECT_EQ(f[0], e.name);
      EXPECT_EQ(f[1], e.symbol.empty() ? "-" : e.symbol) << line;
      std::string words;
      for (const std::string& w : e.words) words += (words.empty() ? "" : ", ") + w;
      EXPECT_EQ(f[3], words) << line;
    }
    EXPECT_EQ(n, expected.size()) << word;
  }
  // grep finds a unit by any of its words.
  const CliRun units = run_cli({"--list", "units"});
  EXPECT_NE(units.out.find("ft\tft\tlength\tft, feet, feets, foot, foots, ft.\n"), std::string::npos);
}

TEST(DiscoveryCliTest, ListRefusesAnUnknownKindAndHelpPointsAtIt) {
  const CliRun bad = run_cli({"--list", "planets"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.out, "");
  const CliRun help = run_cli({"--help"});
  ASSERT_FALSE(help.out.empty());
  std::string text = help.out;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  const std::string last = text.substr(text.rfind('\n') + 1);
  EXPECT_NE(last.find("--list"), std::string::npos) << last;
  EXPECT_NE(last.find("man ravix-cli"), std::string::npos) << last;
}

}  // namespace
}  // namespace ravix::testing
