#include "line_editor.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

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
  // The library writes to a name, following a symlink there; it is given a
  // fresh file of ours (mode 0600: the history holds what was typed), which
  // then replaces the history whole.
  if (history_path_.empty()) return;
  std::string temp = history_dir_ + "/.history-XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return;
  ::close(fd);
  if (api_->write_history(temp.c_str()) != 0 || ::rename(temp.c_str(), history_path_.c_str()) != 0)
    ::unlink(temp.c_str());
}

bool LineEditor::use_history_file(const std::string& path, std::string& why_not) {
  // O_NONBLOCK: a FIFO planted there would block the open (and start-up)
  // until a writer came.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 && errno != ENOENT) {
    why_not = path + (errno == ELOOP ? " is a symbolic link" : ": " + std::string(std::strerror(errno)));
    return false;
  }
  if (fd >= 0) {
    struct stat st;
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (regular) {
      // Read through the descriptor checked, not the name again.
      const std::string opened = "/proc/self/fd/" + std::to_string(fd);
      api_->read_history(::access(opened.c_str(), R_OK) == 0 ? opened.c_str() : path.c_str());
    }
    ::close(fd);
    if (!regular) {
      why_not = path + " is not a regular file";
      return false;
    }
  }
  history_path_ = path;
  history_dir_ = path.substr(0, path.rfind('/'));
  return true;
}

void LineEditor::complete_with(Completer completer) {
  static Completer stored;
  stored = std::move(completer);
  active_completer = &stored;
  active_api = api_.get();
  *api_->attempted_completion = complete;
}

std::optional<std::string> history_file(std::string& why_not) {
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
  struct stat st;
  if ((::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) || ::lstat(dir.c_str(), &st) != 0) {
    why_not = dir + ": " + std::strerror(errno);
    return std::nullopt;
  }
  if (S_ISLNK(st.st_mode)) {
    why_not = dir + " is a symbolic link";
  } else if (!S_ISDIR(st.st_mode)) {
    why_not = dir + " is not a folder";
  } else if (st.st_uid != ::getuid()) {
    why_not = dir + " belongs to another user";
  } else if ((st.st_mode & 077) != 0) {
    why_not = dir + " is open to other users";
  } else {
    return dir + "/history";
  }
  return std::nullopt;
}

}  // namespace ravix::cli
