#pragma once
// Line editing, history and Tab completion for the interactive mode, from
// libedit. The library is opened (dlopen) only when the interactive mode
// starts: linking it would make every one-expression run load it and the
// libraries it needs.

#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ravix::cli {

class LineEditor {
 public:
  // Words that complete `prefix`.
  using Completer = std::function<std::vector<std::string>(std::string_view prefix)>;

  // Nothing when libedit cannot be loaded.
  static std::unique_ptr<LineEditor> load();
  ~LineEditor();
  LineEditor(const LineEditor&) = delete;
  LineEditor& operator=(const LineEditor&) = delete;

  // The next line typed, without its line break; nothing at the end of the
  // input (Ctrl-D).
  std::optional<std::string> read(const std::string& prompt);
  // Adds the line to the history (up arrow) and, when there is a history
  // file, to that file.
  void remember(const std::string& line);
  // Reads the history of earlier sessions from `path` and keeps the
  // history there from now on. False, with `why_not` set, when the path is
  // taken by something other than a regular file: the history is then kept
  // for this session only.
  bool use_history_file(const std::string& path, std::string& why_not);
  // Completion offers the words `completer` gives: one is put in the line;
  // of several, what they have in common is, and when nothing is, they are
  // listed in columns (measured in display width: ² is one column).
  void complete_with(Completer completer);
  // Ctrl-C while a line is typed: once `*flag` is set (by the caller's
  // signal handler, which must interrupt reads: no SA_RESTART), read()
  // ends the line at once and returns what was typed; the caller sees its
  // flag and drops it.
  void interrupt_with(const volatile std::sig_atomic_t* flag);

  struct Api;

 private:
  explicit LineEditor(std::unique_ptr<Api> api);
  std::unique_ptr<Api> api_;
  std::string history_path_;
  std::string history_dir_;
};

// The history file: $XDG_STATE_HOME/ravix/history, or
// ~/.local/state/ravix/history; its folders are made, private to the user.
// Nothing when neither variable gives an absolute path, and nothing with
// `why_not` set when the folder cannot be made or could be tampered with:
// a symlink, not a folder, another user's, or open to group or others.
std::optional<std::string> history_file(std::string& why_not);

}  // namespace ravix::cli
