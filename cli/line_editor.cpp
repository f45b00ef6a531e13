#include "line_editor.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <editline/readline.h>

namespace ravix::cli {

// The entry points and variables of libedit's readline interface that the
// interactive mode uses, resolved at run time.
// The header gives the types; nothing of it is linked.
struct LineEditor::Api {
  void* lib = nullptr;
  decltype(&::readline) readline = nullptr;
  decltype(&::add_history) add_history = nullptr;
  decltype(&::read_history) read_history = nullptr;
  decltype(&::write_history) write_history = nullptr;
  decltype(&::stifle_history) stifle_history = nullptr;
  decltype(&::rl_completion_matches) completion_matches = nullptr;
  decltype(&::rl_attempted_completion_function) attempted_completion = nullptr;
  decltype(&::rl_attempted_completion_over) attempted_completion_over = nullptr;  // no file names when ours find nothing
  decltype(&::rl_basic_word_break_characters) word_break_characters = nullptr;
};

namespace {

constexpr const char* kLibrary = "libedit.so.2";
constexpr int kHistoryLines = 1000;
// A word ends at a blank, an operator or a bracket; "/" stays inside
// (Europe/Berlin, km/h) as "." and "_" do.
constexpr const char* kWordBreaks = " \t\n\"'`+-*^%=(),;<>|&!";

template <typename T>
bool resolve(void* lib, const char* name, T& target) {
  target = reinterpret_cast<T>(::dlsym(lib, name));
  return target != nullptr;
}

// The completion callbacks are plain functions: they find the completer here.
LineEditor::Completer* active_completer = nullptr;
LineEditor::Api* active_api = nullptr;

char* next_match(const char* text, int state) {
  static std::vector<std::string> matches;
  static size_t next = 0;
  if (state == 0) {
    matches = active_completer ? (*active_completer)(text) : std::vector<std::string>{};
    next = 0;
  }
  // The library frees what it is given with free().
  return next < matches.size() ? ::strdup(matches[next++].c_str()) : nullptr;
}

char** complete(const char* text, int, int) {
  *active_api->attempted_completion_over = 1;
  return active_api->completion_matches(text, next_match);
}

}  // namespace

std::unique_ptr<LineEditor> LineEditor::load() {
  auto api = std::make_unique<Api>();
  api->lib = ::dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!api->lib) return nullptr;
  void* lib = api->lib;
  const bool ok = resolve(lib, "readline", api->readline) && resolve(lib, "add_history", api->add_history) &&
                  resolve(lib, "read_history", api->read_history) &&
                  resolve(lib, "write_history", api->write_history) &&
                  resolve(lib, "stifle_history", api->stifle_history) &&
                  resolve(lib, "rl_completion_matches", api->completion_matches) &&
                  resolve(lib, "rl_attempted_completion_function", api->attempted_completion) &&
                  resolve(lib, "rl_attempted_completion_over", api->attempted_completion_over) &&
                  resolve(lib, "rl_basic_word_break_characters", api->word_break_characters);
  if (!ok) {
    ::dlclose(lib);
    return nullptr;
  }
  api->stifle_history(kHistoryLines);
  *api->word_break_characters = kWordBreaks;
  return std::unique_ptr<LineEditor>(new LineEditor(std::move(api)));
}

LineEditor::LineEditor(std::unique_ptr<Api> api) : api_(std::move(api)) {}

// The library stays loaded: the process ends soon after the mode does.
LineEditor::~LineEditor() {
  if (active_api == api_.get()) active_api = nullptr, active_completer = nullptr;
}

std::optional<std::string> LineEditor::read(const std::string& prompt) {
  char* line = api_->readline(prompt.c_str());
  if (!line) return std::nullopt;
  std::string text(line);
  std::free(line);
  return text;
}

void LineEditor::remember(const std::string& line) {
  api_->add_history(line.c_str());
  // Written after every line: a session that is killed keeps its history.
  if (!history_path_.empty()) api_->write_history(history_path_.c_str());
}

void LineEditor::use_history_file(const std::string& path) {
  // Made private before anything is written to it: the history holds what
  // was typed.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return;
  ::close(fd);
  history_path_ = path;
  api_->read_history(path.c_str());
}

void LineEditor::complete_with(Completer completer) {
  static Completer stored;
  stored = std::move(completer);
  active_completer = &stored;
  active_api = api_.get();
  *api_->attempted_completion = complete;
}

std::optional<std::string> history_file() {
  std::string dir;
  const char* state = std::getenv("XDG_STATE_HOME");
  const char* home = std::getenv("HOME");
  // A relative XDG_STATE_HOME is invalid and ignored.
  if (state && state[0] == '/') {
    dir = state;
  } else if (home && home[0] == '/') {
    dir = std::string(home) + "/.local";
    ::mkdir(dir.c_str(), 0700);
    dir += "/state";
  } else {
    return std::nullopt;
  }
  ::mkdir(dir.c_str(), 0700);
  dir += "/ravix";
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
  return dir + "/history";
}

}  // namespace ravix::cli
