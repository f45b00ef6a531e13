#include "options.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <vector>

#include "cli11.h"

namespace ravix::cli {

namespace {

constexpr const char* kDescription =
    "A natural-language calculator: it reads what you write: arithmetic, units, currencies, dates, time zones,\n"
    "percentages and functions. It answers one expression, a document of lines that share\n"
    "variables and the running totals prev, sum, cnt and avg, or the lines you type.";

constexpr const char* kExamples =
    "Examples:\n"
    "  ravix-cli \"5 km + 300 m in miles\"\n"
    "  ravix-cli -p 4 \"-(2 + 3) / 7\"\n"
    "  printf 'rent = 1200\\nfood = 450\\nrent + food\\n' | ravix-cli --json\n"
    "\n"
    "What it knows: ravix-cli --list units|functions|constants|currencies|zones|words, and man ravix-cli\n";

// The options that take a value: the next argument is that value, whatever
// it looks like.
constexpr std::array<std::string_view, 7> kValued = {"-p", "--precision", "-l", "--locale", "-f", "--file", "--list"};

// No option starts with a digit, a point or a bracket, after one hyphen or
// two: "-5", "-(2 + 3)" and "--2" are expressions.
bool looks_like_expression(std::string_view arg) {
  if (arg.starts_with("--")) arg.remove_prefix(1);
  return arg.size() >= 2 && arg[0] == '-' &&
         (std::isdigit(static_cast<unsigned char>(arg[1])) || arg[1] == '.' || arg[1] == '(');
}

// An argument such as "-5" or "-(2 + 3)" is an expression, but the parser
// would take it for an option: such arguments move behind a "--", after
// which everything is positional.
std::vector<std::string> with_expressions_last(int argc, char** argv) {
  std::vector<std::string> args, moved, rest;
  bool after_dashes = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (after_dashes) {
      rest.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      after_dashes = true;
      continue;
    }
    const bool is_value = i > 1 && std::find(kValued.begin(), kValued.end(), std::string_view(argv[i - 1])) != kValued.end();
    if (!is_value && looks_like_expression(arg))
      moved.emplace_back(arg);
    else
      args.emplace_back(arg);
  }
  if (after_dashes || !moved.empty()) args.emplace_back("--");
  args.insert(args.end(), moved.begin(), moved.end());
  args.insert(args.end(), rest.begin(), rest.end());
  return args;
}

}  // namespace

std::variant<Options, int> parse_options(int argc, char** argv) {
  // One argument that is no option is the expression, as the parser would
  // read it: the usual one-shot run does not pay for building the parser.
  if (argc == 2 && argv[1][0] != '\0' && argv[1][0] != '-') {
    Options o;
    o.expression = argv[1];
    return o;
  }
  CLI::App app{kDescription, "ravix-cli"};
  app.footer(kExamples);
  app.set_version_flag("-V,--version", "ravix-cli v" RAVIX_VERSION, "Print the version and exit");
  app.set_help_flag("-h,--help", "Print this help and exit");

  Options o;
  app.add_option("-p,--precision", o.precision, "Decimal places of the answers (default 2)")
      ->type_name("PRECISION")
      ->check(CLI::Validator(
          [](const std::string& value) -> std::string {
            // The number reader would take "0x10" for 16 and " 5" for 5.
            const bool digits = !value.empty() && std::all_of(value.begin(), value.end(), [](char c) {
              return c >= '0' && c <= '9';
            });
            return digits ? std::string() : "Value " + value + " is not a number of decimal places (digits only)";
          },
          "DIGITS"))
      ->check(CLI::Range(uint32_t{0}, kMaxPrecision));
  app.add_flag("-n,--no-cache", o.no_cache, "Download rates and vocabulary again instead of using the cache");
  app.add_flag("-v,--verbose", o.verbose, "Log to standard error (level from SPDLOG_LEVEL, default info)");
  app.add_option("-l,--locale", o.locale, "Language of the words, such as de (default: the system's)")
      ->type_name("LOCALE");
  app.add_flag("-q,--quiet", o.quiet, "Do not say on standard error why a line is an error");
  app.add_flag("--json", o.json, "Print one JSON object per input line (JSON Lines)");
  auto* file = app.add_option("-f,--file", o.file, "Compute the lines of FILE (- for standard input)")
                   ->type_name("FILE");
  auto* list = app.add_option("--list", o.list, "List what can be written, one entry a line: KIND is units, functions, "
                                               "constants, currencies, zones or words")
                   ->type_name("KIND")
                   ->check(CLI::IsMember({"units", "functions", "constants", "currencies", "zones", "words"}));
  app.add_option("EXPRESSION", o.expression,
                 "What to compute; with line breaks, a document; - reads standard input. Without it, "
                 "standard input is read, or typed lines are answered when it is a terminal")
      ->type_name("EXPRESSION")
      ->excludes(file)
      ->excludes(list);
  list->excludes(file);

  std::vector<std::string> args = with_expressions_last(argc, argv);
  // The parser takes the arguments last first.
  std::reverse(args.begin(), args.end());
  try {
    app.parse(args);
  } catch (const CLI::CallForHelp& e) {
    streams_ready();
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    streams_ready();
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    streams_ready();
    app.exit(e);
    return 2;
  }
  return o;
}

}  // namespace ravix::cli
