#include "line_editor.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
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
  decltype(&::rl_getc_function) getc_function = nullptr;
  decltype(&::rl_catch_signals) catch_signals = nullptr;
  decltype(&::rl_completion_append_character) append_character = nullptr;
  decltype(&::rl_forced_update_display) forced_update_display = nullptr;
};

namespace {

constexpr const char* kLibrary = "libedit.so.2";
constexpr int kHistoryLines = 1000;
// More completions than fit a screen are not listed.
constexpr size_t kMostListed = 100;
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
const volatile std::sig_atomic_t* interrupt_flag = nullptr;

// What the library is offered: one word (put in the line) or none.
std::vector<std::string> offered;

char* next_match(const char*, int state) {
  static size_t next = 0;
  if (state == 0) next = 0;
  // The library frees what it is given with free().
  return next < offered.size() ? ::strdup(offered[next++].c_str()) : nullptr;
}

// Columns on the screen: UTF-8 continuation bytes take none (the
// vocabulary has no wide characters).
size_t display_width(std::string_view word) {
  return static_cast<size_t>(std::count_if(word.begin(), word.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

size_t terminal_columns() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

// The words down the columns, as ls does. The library's own listing counts
// bytes, which puts words with ² or ° out of line.
void show_in_columns(const std::vector<std::string>& words) {
  size_t widest = 0;
  for (const std::string& w : words) widest = std::max(widest, display_width(w));
  const size_t column = widest + 2;
  const size_t columns = std::max<size_t>(1, terminal_columns() / column);
  const size_t rows = (words.size() + columns - 1) / columns;
  std::string out = "\n";
  for (size_t r = 0; r < rows; ++r) {
    for (size_t c = 0; c < columns; ++c) {
      const size_t i = c * rows + r;
      if (i >= words.size()) break;
      out += words[i];
      if (c + 1 < columns && i + rows < words.size()) out.append(column - display_width(words[i]), ' ');
    }
    out += '\n';
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
}

char** complete(const char* text, int, int) {
  LineEditor::Api& api = *active_api;
  *api.attempted_completion_over = 1;
  *api.append_character = ' ';
  std::vector<std::string> words = active_completer ? (*active_completer)(text) : std::vector<std::string>{};
  offered.clear();
  if (words.size() == 1) {
    offered = std::move(words);
  } else if (words.size() > 1) {
    // Sorted: the first and the last word bound what they all share.
    size_t common = 0;
    const std::string &first = words.front(), &last = words.back();
    while (common < first.size() && common < last.size() && first[common] == last[common]) ++common;
    while (common > 0 && (static_cast<unsigned char>(first[common]) & 0xC0) == 0x80) --common;  // whole characters
    if (common > std::strlen(text)) {
      offered.push_back(first.substr(0, common));
      *api.append_character = '\0';  // the word goes on
    } else if (words.size() > kMostListed) {
      std::printf("\n(%zu words begin so: type more of the word)\n", words.size());
      api.forced_update_display();
    } else {
      show_in_columns(words);
      api.forced_update_display();  // the prompt and the line again, below the list
    }
  }
  if (offered.empty()) return nullptr;
  return api.completion_matches(text, next_match);
}

// Reads one character of the terminal (the bytes of one UTF-8 sequence as
// its code point, as the library expects of this function). A Ctrl-C ends
// the line being typed: it reads as the line's end.
int read_character(FILE*) {
  auto byte = []() -> int {
    unsigned char c;
    while (true) {
      const ssize_t n = ::read(STDIN_FILENO, &c, 1);
      if (n == 1) return c;
      if (n == 0) return EOF;
      if (errno != EINTR) return EOF;
      if (interrupt_flag && *interrupt_flag) return -2;
    }
  };
  int c = byte();
  if (c == -2) {
    std::fputs("^C", stdout);
    std::fflush(stdout);
    return '\n';
  }
  if (c == EOF || c < 0x80) return c;
  const int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  int code = c & (0x3F >> more);
  for (int i = 0; i < more; ++i) {
    const int next = byte();
    if (next < 0) return next == -2 ? '\n' : EOF;
    code = (code << 6) | (next & 0x3F);
  }
  return code;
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
                  resolve(lib, "rl_basic_word_break_characters", api->word_break_characters) &&
                  resolve(lib, "rl_getc_function", api->getc_function) &&
                  resolve(lib, "rl_catch_signals", api->catch_signals) &&
                  resolve(lib, "rl_completion_append_character", api->append_character) &&
                  resolve(lib, "rl_forced_update_display", api->forced_update_display);
  if (!ok) {
    ::dlclose(lib);
    return nullptr;
  }
  // Before the first call: the library reads these when it initialises
  // itself, which any call does. Signals are the caller's: the library
  // would restore the terminal and pass Ctrl-C on, which ends the program.
  *api->catch_signals = 0;
  *api->getc_function = read_character;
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

void LineEditor::interrupt_with(const volatile std::sig_atomic_t* flag) { interrupt_flag = flag; }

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
