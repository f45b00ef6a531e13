#pragma once
// The command line: what a run is asked to do, or the status of a run that
// ends while its options are read (help, version, a command-line error).

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace ravix::cli {

struct Options {
  std::optional<uint32_t> precision;
  bool no_cache = false;
  bool verbose = false;
  bool quiet = false;  // no reasons on standard error
  bool json = false;
  std::optional<std::string> locale;
  std::optional<std::string> file;        // "-" is standard input
  std::optional<std::string> expression;  // "-" is standard input
  std::optional<std::string> list;        // --list: units, functions, constants, currencies, zones, words
};

inline constexpr uint32_t kMaxPrecision = 28;  // a Decimal has no more places

std::variant<Options, int> parse_options(int argc, char** argv);

}  // namespace ravix::cli
