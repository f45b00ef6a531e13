/*
 * Starts the CLI binary as a child process through posix_spawn and captures its exit status,
 * standard output and standard error. make_temp_dir creates each directory with mkdtemp and
 * records it in a process-wide list, whose destructor removes every recorded directory at static
 * destruction. run_cli takes one such directory per run and uses it both as the child's TMPDIR and
 * as the home of the .stdout and .stderr files. It reads those files back only after waitpid has
 * returned. calc is run_cli reduced to the first line of output.
 */
#include "support/run_cli.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace ravix::testing {

namespace {

// The destructor runs at static destruction and passes an error_code, so a directory that cannot
// be removed is skipped rather than throwing.
struct TempDirs {
  std::vector<std::string> dirs;
  ~TempDirs() {
    for (const auto& d : dirs) {
      std::error_code ec;
      std::filesystem::remove_all(d, ec);
    }
  }
};

TempDirs& temp_dirs() {
  static TempDirs t;
  return t;
}

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

std::string make_temp_dir() {
  // mkdtemp replaces the six X's in place, which is why the string's own writable buffer is
  // passed.
  std::string tmpl = (std::filesystem::temp_directory_path() / "ravix-test-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  // Tests may run the program from several threads at once.
  static std::mutex mutex;
  // Only the shared list needs the lock; mkdtemp already gives each caller a distinct name.
  std::lock_guard<std::mutex> lock(mutex);
  temp_dirs().dirs.push_back(tmpl);
  return tmpl;
}

CliRun run_cli(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
               const CliIo& io) {
  std::map<std::string, std::string> vars;
  // The parent's environment goes into a map so that later assignments replace it by key; an entry
  // without '=' is dropped.
  for (char** e = environ; *e; ++e) {
    std::string kv = *e;
    auto eq = kv.find('=');
    if (eq != std::string::npos) vars[kv.substr(0, eq)] = kv.substr(eq + 1);
  }
  std::string dir = make_temp_dir();
  vars["TMPDIR"] = dir;
  vars["RAVIX_RATES_URL"] = "";
  vars["RAVIX_CRYPTO_URL"] = "";
  vars["RAVIX_LOCALES_URL"] = "";
  vars.erase("SPDLOG_LEVEL");
  for (const auto& [k, v] : env) {
    // For example, {"HOME", ""} erases HOME, but {"RAVIX_RATES_URL", ""} keeps that variable
    // present with an empty value. Any non-empty value overwrites.
    if (v.empty() && k.rfind("RAVIX_", 0) != 0) vars.erase(k);
    else vars[k] = v;
  }
  std::vector<std::string> env_strings;
  for (const auto& [k, v] : vars) env_strings.push_back(k + "=" + v);
  std::vector<char*> envp;
  // envp and argv point into env_strings and argv_strings, so those vectors must not change until
  // posix_spawn has returned.
  for (auto& s : env_strings) envp.push_back(s.data());
  envp.push_back(nullptr);

  std::vector<std::string> argv_strings{io.program.empty() ? std::string(RAVIX_CLI_PATH) : io.program};
  argv_strings.insert(argv_strings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& s : argv_strings) argv.push_back(s.data());
  argv.push_back(nullptr);

  std::string out_path = dir + "/.stdout", err_path = dir + "/.stderr";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  int in[2] = {-1, -1};
  // O_CLOEXEC keeps the write end out of the child; the dup2 onto descriptor 0 gives the child its
  // own copy of the read end. If pipe2 fails, status stays -1.
  if (io.input && ::pipe2(in, O_CLOEXEC) != 0) return CliRun{};
  if (io.input) {
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  } else {
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  }
  // When output_path is set, run.out is still read from out_path, which the child never wrote in
  // that case.
  const std::string& stdout_path = io.output_path ? *io.output_path : out_path;
  if (io.close_stdout)
    posix_spawn_file_actions_addclose(&actions, 1);
  else
    posix_spawn_file_actions_addopen(&actions, 1, stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid;
  // rc is an error number, not the child's status. On failure no child exists, so the code skips
  // the input writes and returns status -1.
  int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (io.input) {
    ::close(in[0]);
    // The program's output goes to files, so it never waits for us to read:
    // writing everything first cannot block it forever. A program that ends
    // early closes the pipe; that write error is no concern here.
    ::signal(SIGPIPE, SIG_IGN);
    // A partial write resumes from done; a failed or zero-length write ends the feeding early.
    for (size_t done = 0; rc == 0 && done < io.input->size();) {
      ssize_t n = ::write(in[1], io.input->data() + done, io.input->size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    ::close(in[1]);
  }
  CliRun run;
  if (rc != 0) return run;
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by signal 9 reports 137, and an exit(2) reports 2.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = read_all(out_path);
  run.err = read_all(err_path);
  return run;
}

std::string calc(const std::string& expression, const std::map<std::string, std::string>& env) {
  CliRun run = run_cli({expression}, env);
  // Without a newline, find gives npos and substr keeps the whole output; empty output gives "".
  std::string line = run.out.substr(0, run.out.find('\n'));
  return line;
}

}  // namespace ravix::testing
