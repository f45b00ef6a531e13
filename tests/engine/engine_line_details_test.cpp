/*
 * Runs the same eleven lines through two engines, one with line_details and one without, both on
 * the caller's thread and with downloads blanked. The run without details must match the other
 * line by line in result, error and kind, and must leave segments, exact and unit empty. A few
 * direct checks follow, on the unit, on the money kind and on a conversion that has no rates.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "ravix/engine.h"

namespace ravix {
namespace {

// A document through an engine that leaves the details out answers as one
// that gives them, the currencies (known without rates, downloads off)
// included.
TEST(EngineLineDetailsTest, ADocumentWithoutDetailsAnswersTheSame) {
  static constexpr const char* kAddresses[] = {"RAVIX_RATES_URL", "RAVIX_CRYPTO_URL", "RAVIX_LOCALES_URL"};
  std::vector<std::optional<std::string>> saved;
  for (const char* name : kAddresses) {
    const char* value = std::getenv(name);
    saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    ::setenv(name, "", 1);
  }
  // The lines cover a unit conversion, a percentage kept in a variable and used again, a comment,
  // an empty line, a label, a division by zero, currencies, a date and sum.
  const std::vector<std::string> lines = {"5 km in miles", "x = 20%", "x of 50", "# note", "", "Label",
                                          "1 / 0",         "30 EUR",  "30 EUR in USD", "2024-03-15 + 1 day", "sum"};
  std::vector<std::vector<LineResult>> runs;
  for (bool details : {true, false}) {
    EngineConfig config;
    config.worker_thread = false;
    config.line_details = details;
    std::unique_ptr<Engine> engine = Engine::create(config);
    ASSERT_NE(engine, nullptr);
    engine->start();
    auto document = engine->open_document();
    runs.push_back(engine->compute(*document, lines));
  }
  // The environment is put back once both engines have run, before the comparisons.
  for (size_t i = 0; i < saved.size(); ++i) {
    if (saved[i]) ::setenv(kAddresses[i], saved[i]->c_str(), 1);
    else ::unsetenv(kAddresses[i]);
  }
  ASSERT_EQ(runs[0].size(), lines.size());
  ASSERT_EQ(runs[1].size(), lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(runs[1][i].result, runs[0][i].result) << lines[i];
    EXPECT_EQ(runs[1][i].error, runs[0][i].error) << lines[i];
    EXPECT_EQ(runs[1][i].kind, runs[0][i].kind) << lines[i];
    EXPECT_TRUE(runs[1][i].segments.empty() && !runs[1][i].exact && !runs[1][i].unit) << lines[i];
  }
  // Index 0 is "5 km in miles"; only the run with details reports its unit.
  EXPECT_EQ(runs[0][0].unit, "mile");
  EXPECT_EQ(runs[1][7].kind, ValueKind::Money);
  // Index 8 converts EUR to USD, and with downloads off there are no rates to do it.
  EXPECT_EQ(runs[1][8].error->kind, ErrorKind::NoExchangeRates);
}

}  // namespace
}  // namespace ravix
