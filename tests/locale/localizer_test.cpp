/*
 * Tests Localizer, which reads an optional .strings locale file and falls back to the built-in
 * English table. Lookups return the locale value first, and variants joins the locale's
 * comma-split words with the English ones. A missing or unreadable file is logged once and leaves
 * the locale table empty. The fixture writes files into a temporary directory for each process,
 * and logged() captures what a construction writes to standard error.
 */
#include "locale/localizer.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include "log/log.h"

namespace ravix::locale {
namespace {

namespace fs = std::filesystem;
using Words = std::vector<std::string>;

class LocalizerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes that run at once from sharing files.
    dir_ = fs::temp_directory_path() / ("ravix-localizer-test-" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  // Removes every file a test wrote, together with the directory.
  void TearDown() override { fs::remove_all(dir_); }

  std::string write(const std::string& name, std::string_view content) {
    fs::path path = dir_ / name;
    // Binary mode writes \r\n bytes unchanged. The temporary stream closes at the end of the
    // statement, so the file is complete before a Localizer reads it.
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
  }

  // Runs `make` with the localizer's log target at debug level and returns
  // what it wrote to standard error.
  template <typename Make>
  std::string logged(Make&& make) {
    log::install();
    spdlog::logger* target = log::target("ravix::localizer");
    spdlog::level::level_enum before = target->level();
    // Debug level is needed for the "Parsed loc file" message to appear at all.
    target->set_level(spdlog::level::debug);
    ::testing::internal::CaptureStderr();
    make();
    std::string text = ::testing::internal::GetCapturedStderr();
    // Restores the previous level so later tests log as before.
    target->set_level(before);
    return text;
  }

  fs::path dir_;
};

size_t occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  // Searching from at + 1 counts overlapping matches, so occurrences("aaa", "aa") is 2.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST_F(LocalizerTest, BuiltinAloneWithoutLocaleFile) {
  Localizer l(std::nullopt);
  // With no path, only the built-in table answers.
  EXPECT_EQ(l.locale().size(), 0u);
  EXPECT_EQ(l.get("mile.format"), "mi.");
  EXPECT_EQ(l.get("no.such.key"), std::nullopt);
  EXPECT_EQ(l.variants("no.such.key"), Words{});
  // Pieces are not trimmed.
  EXPECT_EQ(l.variants("scientific.variants"), (Words{"scientific", " sci", " exp", " exponent", " exponential"}));
}

TEST_F(LocalizerTest, LocaleValuesComeFirst) {
  std::string path = write("de.strings",
                           "/* German */\r\n"
                           "\"mile.format\" = \"Meile\";\r\n"
                           "\"mile.variants\" = \"Meile,Meilen,mile\";\r\n"
                           "\"only.here\" = \"a,,b,\";\r\n"
                           "\"empty.variants\" = \"\";\r\n");
  Localizer l(path);
  EXPECT_EQ(l.get("mile.format"), "Meile");
  EXPECT_EQ(l.get("yard.format"), "yd");  // falls back to the built-in table
  // Locale words first, English words after, duplicates kept.
  EXPECT_EQ(l.variants("mile.variants"), (Words{"Meile", "Meilen", "mile", "mile", "miles", "mi", "mi."}));
  // Empty pieces are kept: "a,,b," splits into four words, the last one empty.
  EXPECT_EQ(l.variants("only.here"), (Words{"a", "", "b", ""}));
  EXPECT_EQ(l.get("empty.variants"), "");
  // An empty value yields one empty word, not an empty list.
  EXPECT_EQ(l.variants("empty.variants"), Words{""});
}

TEST_F(LocalizerTest, MissingFileLogsOnceAndKeepsEnglish) {
  std::string path = (dir_ / "absent.strings").string();
  std::optional<Localizer> l;
  // Constructs inside logged() so the constructor's own messages are captured.
  std::string log = logged([&] { l.emplace(path); });
  EXPECT_EQ(occurrences(log, "Failed to open localization file " + path), 1u) << log;
  // The target name appearing once shows that a single message was written.
  EXPECT_EQ(occurrences(log, "ravix::localizer"), 1u) << log;
  EXPECT_EQ(l->locale().size(), 0u);
  Localizer english(std::nullopt);
  // A failed load leaves the built-in entries the same as those of a Localizer given no file.
  EXPECT_EQ(l->builtin().entries(), english.builtin().entries());
  EXPECT_EQ(l->get("USD.format"), "$%@");
}

TEST_F(LocalizerTest, ParsedFileIsLogged) {
  std::string path = write("fr.strings", "\"mile.format\" = \"mille\";\n");
  std::string log = logged([&] { Localizer l(path); });
  EXPECT_EQ(occurrences(log, "Parsed loc file: " + path), 1u) << log;
  EXPECT_EQ(occurrences(log, "Failed"), 0u) << log;
}

TEST_F(LocalizerTest, UnreadableFilesAreIgnored) {
  struct Case {
    const char* name;
    std::string bytes;  // appended to a valid entry line
  };
  const Case cases[] = {
      {"lone continuation byte", "\x80"},
      {"overlong slash", "\xC0\xAF"},
      {"overlong three bytes", "\xE0\x80\xAF"},
      {"surrogate", "\xED\xA0\x80"},
      {"above U+10FFFF", "\xF4\x90\x80\x80"},
      {"truncated at the end", "\xE2\x82"},
      {"invalid lead byte", "\xFF"},
  };
  for (const Case& c : cases) {
    // The valid "k" line comes before the bad bytes, yet k is absent afterwards: one bad sequence
    // rejects the whole file.
    std::string path = write("bad.strings", "\"k\" = \"v\";\n\"x\" = \"" + c.bytes + "\";\n");
    std::optional<Localizer> l;
    std::string log = logged([&] { l.emplace(path); });
    EXPECT_EQ(l->locale().size(), 0u) << c.name;
    EXPECT_EQ(l->get("k"), std::nullopt) << c.name;
    EXPECT_EQ(occurrences(log, "Failed to read localization file " + path), 1u) << c.name << ": " << log;
  }
  // A directory opens but cannot be read.
  std::optional<Localizer> l;
  // Opening a directory succeeds but reading it fails, which takes the read-failure path, not the
  // open-failure one.
  std::string log = logged([&] { l.emplace(dir_.string()); });
  EXPECT_EQ(occurrences(log, "Failed to read localization file " + dir_.string()), 1u) << log;
  EXPECT_EQ(l->locale().size(), 0u);
}

TEST_F(LocalizerTest, AcceptsAnyWellFormedUtf8) {
  // Largest code point, a byte order mark and four-byte characters.
  std::string path = write("ok.strings", "\xEF\xBB\xBF/* c */\n\"k\" = \"\xF4\x8F\xBF\xBF \xF0\x9F\x92\xB0 \xE2\x82\xAC\";\n");
  Localizer l(path);
  // The value comes back byte for byte.
  EXPECT_EQ(l.get("k"), "\xF4\x8F\xBF\xBF \xF0\x9F\x92\xB0 \xE2\x82\xAC");
}

}  // namespace
}  // namespace ravix::locale
