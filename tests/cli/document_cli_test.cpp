/*
 * Feeds one document to the command line and the library in several ways and pins the output to
 * one answer line per input line, error reasons on standard error, exit statuses, option parsing
 * and JSON lines. Helpers write a document to a file and split output into lines; `kDocument` and
 * `kAnswers` give the shared input and the answers every route must print. Each route's output is
 * compared with the same `kAnswers`, so one test failing alone points at that route.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ravix/calculator.h"
#include "support/run_cli.h"

namespace ravix::testing {
namespace {

// Binary mode keeps the text byte for byte, so "\r\n" and a last line without a break reach the
// program as written.
std::string write_document(const std::string& text) {
  std::string path = make_temp_dir() + "/doc.txt";
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// A last line without a break still counts, and an empty text gives no lines.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Variables and running totals across lines, a comment between values, a
// label of words, a blank line, an error and a last line without a line
// break.
const std::string kDocument =
    "price = 4\n"
    "price * 3\n"
    "# a comment leaves the totals alone\n"
    "sum\n"
    "Groceries\n"
    "\n"
    "10\n"
    "// another comment\n"
    "1 / 0\n"
    "20\n"
    "sum";
// Traced: 4, then 12, the comment blank, sum 4+12=16, the label and blank line empty, 10, the
// comment blank, 1/0 an error, 20, then sum 10+20=30 because the blank line restarted the total.
const std::string kAnswers =
    "4\n"
    "12\n"
    "\n"
    "16\n"
    "\n"
    "\n"
    "10\n"
    "\n"
    "error\n"
    "20\n"
    "30\n";

// Reading a file, standard input, "-", "-f -" and one argument holding line breaks must all print
// the same answers.
TEST(DocumentCliTest, FilePipeDashAndMultiLineArgumentAgree) {
  const std::string path = write_document(kDocument);
  struct Case {
    const char* name;
    std::vector<std::string> args;
    CliIo io;
  };
  const std::vector<Case> cases = {
      {"-f FILE", {"-f", path}, {}},
      {"--file FILE", {"--file", path}, {}},
      {"a pipe", {}, {kDocument, std::nullopt}},
      {"-", {"-"}, {kDocument, std::nullopt}},
      {"-f -", {"-f", "-"}, {kDocument, std::nullopt}},
      {"a multi-line argument", {kDocument}, {}},
  };
  for (const Case& c : cases) {
    CliRun run = run_cli(c.args, {}, c.io);
    EXPECT_EQ(run.status, 0) << c.name;
    EXPECT_EQ(run.out, kAnswers) << c.name;
    EXPECT_EQ(run.err, "ravix-cli: line 9: division by zero\n") << c.name;
  }
}

TEST(DocumentCliTest, TheLibraryAnswersADocumentAsTheCommandLineDoes) {
  // What a host shows for a line: its answer, nothing for a line without a
  // value or a comment, error otherwise.
  auto shown = [](const LineResult& r) -> std::string {
    if (r.result) return *r.result;
    return r.kind == ValueKind::None || r.kind == ValueKind::Comment ? "" : "error";
  };
  struct Case {
    std::string document;
    std::string answers;
  };
  const std::vector<Case> cases = {
      {kDocument, kAnswers},
      // A comment holds no value and is not counted; a blank line starts the sum afresh.
      {"5\n# 5 + 3\nsum\n", "5\n\n5\n"},
      {"2\n  // 3 USD\n\t# 4\ncnt\n", "2\n\n\n1\n"},
      // Only a line that starts with one is a comment.
      {"5 # 3\n", "error\n"},
  };
  const Calculator calc{CalcConfig{}};
  for (const Case& c : cases) {
    // Both library routes get the same 2, so a session fed line by line and a single compute call
    // run on equal settings.
    std::unique_ptr<Calculator::Session> session = calc.open_session(2);
    std::string through_session;
    for (const std::string& line : lines_of(c.document)) {
      const LineResult r = session->compute(line);
      if (r.kind == ValueKind::Comment) {
        EXPECT_FALSE(r.error) << line;
        EXPECT_TRUE(r.segments.empty()) << line;
      }
      through_session += shown(r) + "\n";
    }
    EXPECT_EQ(through_session, c.answers) << c.document;
    std::string in_one_call;
    for (const LineResult& r : calc.compute({lines_of(c.document), 2})) in_one_call += shown(r) + "\n";
    EXPECT_EQ(in_one_call, c.answers) << c.document;
    EXPECT_EQ(run_cli({}, {}, {c.document, std::nullopt}).out, c.answers) << c.document;
    EXPECT_EQ(run_cli({"-f", write_document(c.document)}).out, c.answers) << c.document;
  }
}

// "\r" is dropped from answers, an empty input prints nothing, and each blank line still prints an
// empty line.
TEST(DocumentCliTest, OneOutputLinePerInputLine) {
  // Windows line ends, an empty document, a document of blank lines.
  EXPECT_EQ(run_cli({}, {}, {"1 + 1\r\n2 * 3\r\n", std::nullopt}).out, "2\n6\n");
  EXPECT_EQ(run_cli({}, {}, {"", std::nullopt}).out, "");
  EXPECT_EQ(run_cli({}, {}, {"\n\n\n", std::nullopt}).out, "\n\n\n");
  // Lines longer than a read and more lines than a batch.
  std::string long_line = std::string(100000, ' ') + "2 + 2";
  std::string many;
  for (int i = 1; i <= 5000; ++i) many += std::to_string(i) + "\n";
  // 5000 numbered lines, a 100000-space line and `cnt` check that nothing is lost across read or
  // batch boundaries; `cnt` answers 5001 because it counts the 5000 numbers and the long line.
  many += long_line + "\ncnt\n";
  CliRun run = run_cli({}, {}, {many, std::nullopt});
  std::vector<std::string> out = lines_of(run.out);
  ASSERT_EQ(out.size(), 5002u);
  EXPECT_EQ(out[4999], "5000");
  EXPECT_EQ(out[5000], "4");
  EXPECT_EQ(out[5001], "5001") << "cnt counts the lines before it";
}

TEST(DocumentCliTest, ReasonsOnStandardErrorAndQuiet) {
  CliRun one = run_cli({"1/0"});
  EXPECT_EQ(one.out, "error\n");
  EXPECT_EQ(one.err, "ravix-cli: line 1: division by zero\n");
  // Quiet hides only the reasons; "error" still goes to standard output.
  CliRun quiet = run_cli({"-q", "1/0"});
  EXPECT_EQ(quiet.out, "error\n");
  EXPECT_EQ(quiet.err, "");
  CliRun doc = run_cli({"--quiet", "1\n1/0\n2/0"});
  EXPECT_EQ(doc.out, "1\nerror\nerror\n");
  EXPECT_EQ(doc.err, "");
  // Each failing line gets its own reason, in input order.
  EXPECT_EQ(run_cli({"1\n1/0\n2/0"}).err,
            "ravix-cli: line 2: division by zero\nravix-cli: line 3: division by zero\n");
}

TEST(DocumentCliTest, ExitStatuses) {
  CliRun missing = run_cli({"-f", make_temp_dir() + "/absent.txt"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find("absent.txt: No such file or directory"), std::string::npos) << missing.err;
  CliRun directory = run_cli({"-f", make_temp_dir()});
  EXPECT_EQ(directory.status, 1);
  EXPECT_NE(directory.err.find("Is a directory"), std::string::npos) << directory.err;

  // Writing to /dev/full must fail with status 1, both for an argument and for a file.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"1 + 1"}, {"-f", write_document("1\n2\n")}}) {
    CliRun full = run_cli(args, {}, {std::nullopt, "/dev/full"});
    EXPECT_EQ(full.status, 1) << args[0];
    EXPECT_EQ(full.err, "ravix-cli: write error: No space left on device\n") << args[0];
  }
  // A precision of 29 is refused, and the message names 28; precision 28 then prints 28 digits of
  // 1/3.
  EXPECT_EQ(run_cli({"-p", "29", "1"}).err.find("28") != std::string::npos, true);
  EXPECT_EQ(run_cli({"-p", "28", "1/3"}).out, "0.3333333333333333333333333333\n");
}

// An argument starting with "-" that is no known option is read as an expression, even beside
// options.
TEST(DocumentCliTest, ArgumentsThatStartWithAMinusAreExpressions) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"-(2 + 3)"}, "-5\n"},
      {{"-5"}, "-5\n"},
      {{"-.5 + 1"}, "0.5\n"},
      {{"-5", "-p", "0"}, "-5\n"},
      {{"-p", "1", "-(1/3)"}, "-0.3\n"},
      {{"-q", "-2 * 3"}, "-6\n"},
  };
  for (const auto& [args, out] : cases) {
    CliRun run = run_cli(args);
    EXPECT_EQ(run.status, 0) << args[0];
    EXPECT_EQ(run.out, out) << args[0];
  }
  // An option's value stays its value: a negative precision is still refused.
  EXPECT_EQ(run_cli({"-p", "-1", "1"}).status, 2);
  EXPECT_EQ(run_cli({"-5", "-6"}).status, 2) << "two expressions";
}

TEST(DocumentCliTest, HelpDescribesEveryOptionWithExamples) {
  CliRun help = run_cli({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* option : {"--precision", "--no-cache", "--verbose", "--locale", "--quiet", "--json", "--file",
                             "--help", "--version", "EXPRESSION", "natural", "Examples:"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  size_t examples = 0;
  for (const std::string& line : lines_of(help.out.substr(help.out.find("Examples:"))))
    examples += line.starts_with("  ") && line.find("ravix-cli ") != std::string::npos;
  EXPECT_EQ(examples, 3u) << help.out;
}

TEST(DocumentCliTest, JsonLines) {
  const std::string input = "x1 = 1/3\n5 km in miles\n20%\n2024-05-01 + 1 day\n1/0\n# note\nwords only\n";
  // A date-time's instant is read in the machine's zone.
  CliRun run = run_cli({"--json"}, {{"TZ", "Asia/Tokyo"}}, {input, std::nullopt});
  EXPECT_EQ(run.status, 0);
  std::vector<std::string> out = lines_of(run.out);
  std::vector<std::string> in = lines_of(input);
  ASSERT_EQ(out.size(), in.size());
  std::vector<nlohmann::json> objects;
  for (size_t i = 0; i < out.size(); ++i) {
    objects.push_back(nlohmann::json::parse(out[i]));
    const nlohmann::json& o = objects.back();
    EXPECT_EQ(o["version"], 2);
    EXPECT_EQ(o["line"], i + 1);
    EXPECT_EQ(o["input"], in[i]);
    // The segments cut the line: together they are the whole input.
    std::string joined;
    for (const auto& s : o["segments"]) joined += s["text"].get<std::string>();
    // A comment line is left out of the check because its segments need not rebuild the input.
    if (o["kind"] != "comment") {
      EXPECT_EQ(joined, in[i]) << out[i];
    }
  }
  EXPECT_EQ(objects[0]["text"], "0.33");
  EXPECT_EQ(objects[0]["value"], "0.3333333333333333333333333333");
  EXPECT_EQ(objects[0]["kind"], "number");
  // The first segment keeps the space after the variable name, which is why joining the segments
  // gives back the whole line.
  EXPECT_EQ(objects[0]["segments"][0], (nlohmann::json{{"text", "x1 "}, {"kind", "Var"}}));
  EXPECT_EQ(objects[1]["text"], "3.11 mi.");
  EXPECT_EQ(objects[1]["kind"], "quantity");
  EXPECT_EQ(objects[1]["unit"], (nlohmann::json{{"name", "mile"}, {"display", "mi."}}));
  EXPECT_EQ(objects[2]["kind"], "percentage");
  EXPECT_EQ(objects[2]["unit"]["display"], "%");
  // A percentage's value is the number shown; its fraction is beside it.
  EXPECT_EQ(objects[2]["value"], "20");
  EXPECT_EQ(objects[2]["fraction"], "0.2");
  EXPECT_EQ(objects[3]["kind"], "date-time");
  EXPECT_EQ(objects[3]["text"], "2024-05-02");
  EXPECT_EQ(objects[3]["value"], "2024-05-02T00:00:00+09:00");
  EXPECT_EQ(objects[3]["epoch"], 1714575600);
  // `epoch` is set only for the date-time and `fraction` only for the percentage; every other line
  // has null there.
  for (size_t i : {0, 1, 2, 4, 5, 6}) EXPECT_TRUE(objects[i]["epoch"].is_null()) << i;
  for (size_t i : {0, 1, 3, 4, 5, 6}) EXPECT_TRUE(objects[i]["fraction"].is_null()) << i;
  EXPECT_EQ(objects[4]["text"], "error");
  EXPECT_EQ(objects[4]["error"], (nlohmann::json{{"kind", "division_by_zero"}, {"message", "division by zero"}}));
  EXPECT_TRUE(objects[4]["value"].is_null());
  EXPECT_EQ(objects[5]["kind"], "comment");
  EXPECT_EQ(objects[5]["text"], "");
  EXPECT_EQ(objects[6]["kind"], "none");
  EXPECT_TRUE(objects[6]["error"].is_null());
  for (size_t i : {0, 1, 2, 3, 5, 6}) EXPECT_TRUE(objects[i]["error"].is_null()) << i;
}

TEST(DocumentCliTest, JsonKeepsInputThatIsNotUtf8) {
  // The lone 0xff byte is not valid UTF-8; the line is still computed, and the echoed input has
  // the byte replaced by U+FFFD (bytes ef bf bd).
  CliRun run = run_cli({"--json", "1 + 1 \xff"});
  EXPECT_EQ(run.status, 0);
  nlohmann::json o = nlohmann::json::parse(run.out);
  EXPECT_EQ(o["text"], "2");
  EXPECT_EQ(o["input"], "1 + 1 \xef\xbf\xbd");
}


}  // namespace
}  // namespace ravix::testing
