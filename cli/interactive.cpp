#include "interactive.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "line_editor.h"

namespace ravix::cli {

namespace {

constexpr const char* kPrompt = "> ";

bool is_exit(const std::string& line) {
  const size_t first = line.find_first_not_of(" \t"), last = line.find_last_not_of(" \t");
  if (first == std::string::npos) return false;
  const std::string_view word = std::string_view(line).substr(first, last - first + 1);
  return word == "exit" || word == "quit";
}

// Words that start with `prefix`: the session's variables (asked every time,
// they change) and the calculator's vocabulary (asked once, on the first Tab).
class Completions {
 public:
  explicit Completions(DocumentRunner& runner) : runner_(runner) {}

  std::vector<std::string> operator()(std::string_view prefix) {
    if (!vocabulary_) vocabulary_ = runner_.completion_words(true);
    std::vector<std::string> out;
    auto add_matches = [&](const std::vector<std::string>& words) {
      for (auto it = std::lower_bound(words.begin(), words.end(), prefix);
           it != words.end() && std::string_view(*it).starts_with(prefix); ++it)
        out.push_back(*it);
    };
    add_matches(runner_.completion_words(false));
    add_matches(*vocabulary_);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  }

 private:
  DocumentRunner& runner_;
  std::optional<std::vector<std::string>> vocabulary_;
};

}  // namespace

void run_interactive(DocumentRunner& runner) {
  std::unique_ptr<LineEditor> editor = LineEditor::load();
  if (editor) {
    // A history that cannot be kept safely is not kept, and the user hears
    // why once.
    std::string why_not;
    const std::optional<std::string> path = history_file(why_not);
    if (path) editor->use_history_file(*path, why_not);
    if (!why_not.empty()) {
      const std::string notice = "ravix-cli: history is not kept: " + why_not + "\n";
      std::fwrite(notice.data(), 1, notice.size(), stderr);
    }
    editor->complete_with(Completions(runner));
  }
  std::vector<std::string> lines(1);
  while (true) {
    std::optional<std::string> line;
    if (editor) {
      line = editor->read(kPrompt);
    } else {
      // Without libedit the lines are still read, only without editing.
      std::fputs(kPrompt, stdout);
      std::fflush(stdout);
      std::string text;
      if (std::getline(std::cin, text)) line = std::move(text);
    }
    if (!line) {
      std::fputs("\n", stdout);  // the shell's prompt starts on a line of its own
      return;
    }
    if (is_exit(*line)) return;
    if (editor && line->find_first_not_of(" \t") != std::string::npos) editor->remember(*line);
    lines[0] = std::move(*line);
    if (!runner.run(lines)) return;
  }
}

}  // namespace ravix::cli
