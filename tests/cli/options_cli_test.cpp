/*
 * Runs ravix-cli with bad options, help and version flags, uncomputable lines, unwritable output
 * and logging settings, and checks its exit status, standard output and standard error. Each test
 * goes through run_cli and inspects one CliRun. The statuses tested are 2 for a command line that
 * does not parse, 0 for any line that parses, "error" included, and 1 when the answer cannot be
 * written.
 */
#include <gtest/gtest.h>

#include <regex>

#include "support/run_cli.h"

namespace ravix::testing {
namespace {

TEST(OptionsCliTest, ParseErrorsExitTwoWithNothingOnStdout) {
  // Each list must be refused while parsing: status 2, nothing on stdout and some reason on
  // stderr.
  const std::vector<std::vector<std::string>> bad = {
      {"-p", "-1", "1"},             // negative precision
      {"-p", "x", "1"},              // not a number
      {"-p", "4294967296", "1"},     // beyond 32 bits
      {"-p", "0x10", "1"},           // a number, but not in digits
      {"-p", " 5", "1"},             // digits after a blank
      {"-p", "+5", "1"},
      {"-p", "", "1"},
      {"--bogus", "1"},              // unknown option
      {"1", "2"},                    // a second positional argument
      {"1", "--locale"},             // locale without a value
      {"-p", "29", "1"},             // more places than a number has
      {"-f", "doc.txt", "1"},        // a file and an expression
  };
  for (const auto& args : bad) {
    CliRun run = run_cli(args);
    std::string shown;
    for (const auto& a : args) shown += a + " ";
    EXPECT_EQ(run.status, 2) << shown;
    EXPECT_EQ(run.out, "") << shown;
    EXPECT_NE(run.err, "") << shown;
  }
}

TEST(OptionsCliTest, HelpAndVersion) {
  CliRun version = run_cli({"-V"});
  EXPECT_EQ(version.status, 0);
  // RAVIX_VERSION is a string literal pasted into the expected text at compile time, so the build
  // has to define it.
  EXPECT_EQ(version.out, "ravix-cli v" RAVIX_VERSION "\n");
  CliRun help = run_cli({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--precision"), std::string::npos);
  EXPECT_NE(help.out.find("EXPRESSION"), std::string::npos);
}

TEST(OptionsCliTest, UncomputableLinePrintsErrorAndExitsZero) {
  // An empty, wordy or empty-bracket line is an answer of "error" with status 0, unlike the status
  // 2 of a bad command line.
  for (const char* expr : {"", "hello there", "()"}) {
    CliRun run = run_cli({expr});
    EXPECT_EQ(run.status, 0) << expr;
    EXPECT_EQ(run.out, "error\n") << expr;
  }
}

TEST(OptionsCliTest, AnAnswerThatCannotBeWrittenEndsWithStatusOne) {
  struct Case {
    const char* what;
    CliIo io;
  };
  const Case cases[] = {
      {"a full device", {std::nullopt, "/dev/full"}},
      {"standard output closed", {std::nullopt, std::nullopt, true}},
  };
  for (const Case& c : cases) {
    // A result line and an error line are both tried, so status 1 depends on the failed write and
    // not on what was computed.
    for (const char* expr : {"1+1", "()"}) {
      CliRun run = run_cli({expr}, {}, c.io);
      EXPECT_EQ(run.status, 1) << c.what << ": " << expr;
      // The reason for an error line comes first; the failed write closes.
      EXPECT_NE(run.err.find("ravix-cli: write error: "), std::string::npos) << c.what << ": " << run.err;
      EXPECT_EQ(run.err.back(), '\n') << c.what;
    }
  }
}

TEST(OptionsCliTest, VerboseDebugLogLayout) {
  CliRun run = run_cli({"-v", "1+1"}, {{"SPDLOG_LEVEL", "debug"}, {"NO_COLOR", "1"}});
  EXPECT_EQ(run.status, 0);
  // regex_search needs only one stderr line in the layout of bracketed UTC timestamp, level and
  // target.
  const std::regex line(R"(\[\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ DEBUG ravix::calc\] )");
  EXPECT_TRUE(std::regex_search(run.err, line)) << run.err;
  EXPECT_NE(run.err.find("Initialize calc with config: CalcConfig { locale_path: None }"), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("======= compute_line: 1+1 ======="), std::string::npos);
  EXPECT_NE(run.err.find("==== Parsed element list: ElementList {"), std::string::npos);
  // "\x1b[" starts an ANSI colour sequence. NO_COLOR is set and stderr is captured, not a
  // terminal.
  EXPECT_EQ(run.err.find("\x1b["), std::string::npos) << "no colour off a terminal";
}

TEST(OptionsCliTest, NothingLoggedWithoutVerboseOrFilter) {
  // A debug filter without -v logs nothing, and -v alone with the info default shows no line for
  // "1+1".
  EXPECT_EQ(run_cli({"1+1"}, {{"SPDLOG_LEVEL", "debug"}}).err, "");
  EXPECT_EQ(run_cli({"-v", "1+1"}).err, "") << "the default filter is info";
}

TEST(OptionsCliTest, PerTargetFilter) {
  // The default level stays info while only the ravix::calc target is raised to debug, so
  // ravix::eval targets print none of their debug lines.
  CliRun run = run_cli({"-v", "1+1"}, {{"SPDLOG_LEVEL", "info,ravix::calc=debug"}});
  EXPECT_NE(run.err.find("ravix::calc]"), std::string::npos);
  EXPECT_EQ(run.err.find("ravix::eval::"), std::string::npos);
}

}  // namespace
}  // namespace ravix::testing
