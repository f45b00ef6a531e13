// Input of any size or content costs bounded time and memory and is
// answered line for line, and what is shown of it cannot act on a terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/run_cli.h"

namespace ravix::testing {
namespace {

std::string repeated(std::string_view unit, size_t bytes) {
  std::string s;
  s.reserve(bytes + unit.size());
  while (s.size() < bytes) s += unit;
  return s;
}

constexpr size_t kMiB = 1024 * 1024;

// Each of the six lines is over the work cap. The line after it must still be answered, and all
// six runs together must finish within five seconds.
TEST(BoundedInputCliTest, LongLinesAnswerErrorAndTheNextLineIsComputed) {
  const auto start = std::chrono::steady_clock::now();
  // 4'000'000 bytes of "1+" stays under the 4 MiB reader cap (4,194,304 bytes), so the line is
  // read in full and then refused for its work rather than for its length.
  for (const std::string& line : {repeated("1+", 4'000'000), repeated("(", kMiB), repeated("km ", kMiB),
                                  repeated("2^", kMiB), repeated("!", kMiB), repeated("%", kMiB)}) {
    CliRun run = run_cli({}, {}, {line + "\n2+2\n", std::nullopt});
    // A refused line prints "error" and costs nothing more: the exit status stays 0.
    EXPECT_EQ(run.status, 0) << line.substr(0, 4);
    EXPECT_EQ(run.out, "error\n4\n") << line.substr(0, 4);
    // Blanks do not count toward the 65536-byte work limit; only the other bytes do.
    EXPECT_EQ(run.err, "ravix-cli: line 1: too much work (over 65536 bytes other than blanks)\n") << line.substr(0, 4);
  }
  // The clock covers all six runs, so any one input that costs too much breaks the bound.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(BoundedInputCliTest, ALinePastTheReadersCapIsAnErrorAndReadingGoesOn) {
  struct Case {
    const char* name;
    std::string input;
    const char* out;
    const char* err;
  };
  // Exactly 4 MiB of non-blank bytes is still read and then fails on work; one more byte makes the
  // failure a length error instead.
  const std::string cap(4 * kMiB, 'a');
  // Each case's output has one answer per input line, so a rejected line never swallows the line
  // after it.
  const Case cases[] = {
      {"at the cap: read, then too much work", "1\n" + cap + "\n3\n", "1\nerror\n3\n",
       "ravix-cli: line 2: too much work (over 65536 bytes other than blanks)\n"},
      {"one byte past it", "1\n" + cap + "a\n3\nsum\n", "1\nerror\n3\n4\n",
       "ravix-cli: line 2: line too long (over 4 MiB)\n"},
      {"a comment past it, split across many reads", "1\n#" + repeated("x", 9 * kMiB) + "\r\n3\n", "1\nerror\n3\n",
       "ravix-cli: line 2: line too long (over 4 MiB)\n"},
      {"the last line, without a line break", "1\n" + cap + "bc", "1\nerror\n",
       "ravix-cli: line 2: line too long (over 4 MiB)\n"},
  };
  for (const Case& c : cases) {
    CliRun run = run_cli({}, {}, {c.input, std::nullopt});
    EXPECT_EQ(run.status, 0) << c.name;
    EXPECT_EQ(run.out, c.out) << c.name;
    EXPECT_EQ(run.err, c.err) << c.name;
  }
  // In JSON the line that was not read has no input and says why.
  CliRun json = run_cli({"--json"}, {}, {"1\n" + cap + "a\n", std::nullopt});
  const std::string second = json.out.substr(json.out.find('\n') + 1);
  const nlohmann::json line = nlohmann::json::parse(second);
  EXPECT_EQ(line["line"], 2);
  // The over-long line was never kept, so its record has an empty input and names its reason in
  // error.kind.
  EXPECT_EQ(line["input"], "");
  EXPECT_EQ(line["text"], "error");
  EXPECT_EQ(line["kind"], "other");
  EXPECT_EQ(line["error"]["kind"], "line_too_long");
}

TEST(BoundedInputCliTest, InputWithoutLineBreaksStopsReading) {
  // /dev/zero never ends and never breaks a line: one error line for the
  // line that could not be read, then reading stops as at a read error.
  CliRun run = run_cli({"-f", "/dev/zero"});
  // Unlike a single long line, endless input without line breaks ends the run with status 1.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "error\n");
  EXPECT_EQ(run.err,
            "ravix-cli: line 1: line too long (over 4 MiB)\n"
            "ravix-cli: /dev/zero: no line break in 1024 MiB: not a document, reading stopped\n");
}

TEST(BoundedInputCliTest, ManyVariablesCostNoMorePerLine) {
  // Ten thousand assignments took twenty seconds when every new name
  // rebuilt the search for all of them.
  std::string document;
  constexpr int kNames = 10000;
  for (int i = 0; i < kNames; ++i) document += "var" + std::to_string(i) + " = " + std::to_string(i) + "\n";
  // The expected sum is 0 + 9999 + 5000 = 14999, and it only comes out if VAR9999 finds var9999,
  // so names are matched without regard to case.
  document += "var0 + VAR9999 + var5000\n";
  const auto start = std::chrono::steady_clock::now();
  CliRun run = run_cli({"-q"}, {}, {document, std::nullopt});
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  ASSERT_EQ(run.status, 0);
  // Searching back from size() - 2 skips the trailing newline, which leaves only the last answer
  // line.
  EXPECT_EQ(run.out.substr(run.out.rfind('\n', run.out.size() - 2) + 1), "14999\n");
}

TEST(BoundedInputCliTest, ReasonsShowControlBytesAndInvalidBytesEscaped) {
  struct Case {
    std::string line;
    const char* err;
  };
  const Case cases[] = {
      {"5 a\b\b\b\bb in kg", "ravix-cli: line 1: unknown unit `a\\x08\\x08\\x08\\x08b`\n"},
      {std::string("5 a\0b in kg", 11), "ravix-cli: line 1: unknown unit `a\\x00b` (did you mean `ab`?)\n"},
      {"5 \xff\x01\xc2\x85 in kg", "ravix-cli: line 1: unknown unit `\\xff\\x01\\u0085`\n"},
      {"4 \x7f in kg", "ravix-cli: line 1: unknown unit `\\x7f`\n"},
      {"4 \xc3\xa9t\xc3\xa9 in kg", "ravix-cli: line 1: unknown unit `\xc3\xa9t\xc3\xa9`\n"},  // UTF-8 stays
  };
  for (const Case& c : cases) {
    CliRun run = run_cli({}, {}, {c.line + "\n", std::nullopt});
    EXPECT_EQ(run.out, "error\n") << c.line;
    EXPECT_EQ(run.err, c.err) << c.line;
  }
}

TEST(BoundedInputCliTest, JsonSegmentsMakeUpEveryLine) {
  const std::vector<std::string> lines = {
      "Europe/Berlinsqrt\a", "\a5 km in m\a", "x\xe2\x80\xa8 + 1\xe2\x80\xa9", "1 +\x01 2", "# comment", "", "words only",
  };
  std::string document;
  for (const std::string& line : lines) document += line + "\n";
  CliRun run = run_cli({"--json", "-q"}, {}, {document, std::nullopt});
  ASSERT_EQ(run.status, 0);
  // U+2028 and U+2029 end lines for JavaScript: escaped.
  EXPECT_EQ(run.out.find("\xe2\x80\xa8"), std::string::npos);
  EXPECT_EQ(run.out.find("\xe2\x80\xa9"), std::string::npos);
  size_t start = 0;
  for (const std::string& expected : lines) {
    const size_t end = run.out.find('\n', start);
    ASSERT_NE(end, std::string::npos);
    // Each output line is one JSON object whose segment texts, joined, must give back the input
    // exactly; a comment line's segments join to an empty string.
    const nlohmann::json line = nlohmann::json::parse(run.out.substr(start, end - start));
    start = end + 1;
    std::string pieces;
    for (const auto& segment : line["segments"]) pieces += segment["text"].get<std::string>();
    EXPECT_EQ(pieces, line["kind"] == "comment" ? "" : expected) << expected;
    EXPECT_EQ(line["input"], expected);
  }
}

}  // namespace
}  // namespace ravix::testing
