#pragma once
// Runs the built ravix-cli as a user would and captures what it prints.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ravix::testing {

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Where a run's standard streams lead.
struct CliIo {
  // Fed to standard input through a pipe; without it standard input is
  // /dev/null.
  std::optional<std::string> input;
  // Standard output goes to this file instead of being captured
  // ("/dev/full" for a failing write).
  std::optional<std::string> output_path;
  // Standard output closed instead (a write that fails at once).
  bool close_stdout = false;
  // The built ravix-cli when empty.
  std::string program = {};
};

// Runs ravix-cli with `args`. The environment is the test's own, with TMPDIR
// set to a fresh private directory (no cache is shared with the user's), the
// download addresses turned off, and `env` applied on top (an empty value
// unsets that variable).
CliRun run_cli(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {},
               const CliIo& io = {});

// The first line of standard output for one expression, without "\n".
std::string calc(const std::string& expression, const std::map<std::string, std::string>& env = {});

// A fresh private temporary directory, removed at process exit. Safe to call,
// like run_cli, from several threads at once.
std::string make_temp_dir();

}  // namespace ravix::testing
