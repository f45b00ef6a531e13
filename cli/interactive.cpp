#include "interactive.h"

#include <algorithm>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <tuple>

#include "line_editor.h"
#include "vocabulary_help.h"

namespace ravix::cli {

namespace {

constexpr const char* kPrompt = "> ";

// Ctrl-C: while a line computes it stops that line; while a line is typed
// it drops it. Either way the session goes on.
Engine* interrupted_engine = nullptr;
volatile std::sig_atomic_t computing = 0;
volatile std::sig_atomic_t typing_interrupted = 0;

extern "C" void on_interrupt(int) {
  if (computing) {
    interrupted_engine->interrupt();  // stores to a lock-free flag: safe here
  } else {
    typing_interrupted = 1;
  }
}

void catch_interrupts(Engine& engine) {
  interrupted_engine = &engine;
  struct sigaction action {};
  action.sa_handler = on_interrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a read at the prompt must return
  ::sigaction(SIGINT, &action, nullptr);
}

// A line typed without the line editor, without its line break; nothing at
// the end of the input or when the read was interrupted. Read with the C
// library: the C++ standard streams are not set up in this program (see
// cli11.h).
std::optional<std::string> read_line(std::FILE* in) {
  char* buffer = nullptr;
  size_t size = 0;
  const ssize_t got = ::getline(&buffer, &size, in);
  std::optional<std::string> line;
  if (got >= 0) {
    line.emplace(buffer, static_cast<size_t>(got));
    if (!line->empty() && line->back() == '\n') line->pop_back();
  }
  std::free(buffer);
  return line;
}

std::string_view trimmed(std::string_view line) {
  const size_t first = line.find_first_not_of(" \t"), last = line.find_last_not_of(" \t");
  if (first == std::string::npos) return {};
  return line.substr(first, last - first + 1);
}

bool is_exit(const std::string& line) {
  const std::string_view word = trimmed(line);
  return word == "exit" || word == "quit";
}

// `help` and `help KIND` are answered here; anything else after `help` is
// a line like any other ("help" is no word of the calculator).
bool answer_help(DocumentRunner& runner, const std::string& line) {
  std::string_view rest = trimmed(line);
  if (!rest.starts_with("help") || (rest.size() > 4 && rest[4] != ' ' && rest[4] != '\t')) return false;
  rest = trimmed(rest.substr(4));
  if (rest.empty()) {
    std::fwrite(help_summary().data(), 1, help_summary().size(), stdout);
    std::fflush(stdout);
    return true;
  }
  const std::optional<VocabularyKind> kind = vocabulary_kind(rest);
  if (!kind) {
    if (rest.find(' ') != std::string_view::npos) return false;
    std::fputs("help: one of units, functions, constants, currencies, zones, words\n", stdout);
    std::fflush(stdout);
    return true;
  }
  show_paged(listing(runner.engine().list(*kind)));
  return true;
}

// Whether `word` goes beyond `prefix` into a power (foot2, foot²): such
// forms are offered only to a user who has started writing one.
bool power_form_beyond(std::string_view word, size_t prefix) {
  for (size_t i = prefix; i < word.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(word[i]);
    if ((c >= '0' && c <= '9') || c == 0xC2 /* ² ³ ¹ */ || c == 0xE2 /* ⁰ ⁴ … ⁻ */) return true;
  }
  return false;
}

bool is_plural_in(const std::string& word, const std::vector<std::string>& words) {
  return word.size() > 1 && word.back() == 's' &&
         std::find(words.begin(), words.end(), std::string_view(word).substr(0, word.size() - 1)) != words.end();
}

bool plain_lower(const std::string& word) {
  return std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Which of two words of one thing to offer: a word in small letters (the
// name, not a symbol such as kA), not a plural of another of its words,
// the longer (kiloampere, not kiloamp), then the first in order.
bool better_word(const std::string& a, const std::string& b, const std::vector<std::string>& words) {
  auto rank = [&](const std::string& w) {
    return std::make_tuple(!plain_lower(w), is_plural_in(w, words), -static_cast<long>(w.size()));
  };
  const auto ra = rank(a), rb = rank(b);
  return ra != rb ? ra < rb : a < b;
}

// Completion offers each thing once: a unit, function, constant, currency,
// zone or variable by its own name when that is what was begun, else by
// its word that continues what was typed ("fe" offers "feet", not "feet",
// "feets", "feet²" …).
class Completions {
 public:
  explicit Completions(DocumentRunner& runner) : runner_(runner) {}

  std::vector<std::string> operator()(std::string_view prefix) {
    if (!vocabulary_) load_vocabulary();
    std::vector<std::string> out;
    for (const std::string& name : runner_.completion_words(false))
      if (std::string_view(name).starts_with(prefix)) out.push_back(name);
    for (const VocabularyEntry& e : *vocabulary_) {
      const std::string* best = nullptr;
      for (const std::string& w : e.words) {
        if (!std::string_view(w).starts_with(prefix) || w.find(' ') != std::string::npos) continue;
        if (power_form_beyond(w, prefix.size())) continue;
        if (w == e.name) {
          best = &w;
          break;
        }
        if (!best || better_word(w, *best, e.words)) best = &w;
      }
      if (best) out.push_back(*best);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  }

 private:
  // Asked once, on the first Tab: the vocabulary does not change.
  void load_vocabulary() {
    vocabulary_.emplace();
    for (VocabularyKind kind : {VocabularyKind::Units, VocabularyKind::Currencies, VocabularyKind::Functions,
                                VocabularyKind::Constants, VocabularyKind::Zones}) {
      std::vector<VocabularyEntry> entries = runner_.engine().list(kind);
      vocabulary_->insert(vocabulary_->end(), std::make_move_iterator(entries.begin()),
                          std::make_move_iterator(entries.end()));
    }
  }

  DocumentRunner& runner_;
  std::optional<std::vector<VocabularyEntry>> vocabulary_;
};

}  // namespace

void run_interactive(DocumentRunner& runner) {
  // The line editor handles what is typed as characters of the locale's
  // encoding: in the C locale a "€" or "°" would be dropped.
  const char* ctype = std::setlocale(LC_CTYPE, "");
  if (!ctype || !(std::string_view(ctype).find("UTF-8") != std::string_view::npos ||
                  std::string_view(ctype).find("utf8") != std::string_view::npos))
    std::setlocale(LC_CTYPE, "C.UTF-8");
  std::unique_ptr<LineEditor> editor = LineEditor::load();
  catch_interrupts(runner.engine());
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
    editor->interrupt_with(&typing_interrupted);
  }
  std::vector<std::string> lines(1);
  while (true) {
    typing_interrupted = 0;
    std::optional<std::string> line;
    if (editor) {
      line = editor->read(kPrompt);
    } else {
      // Without libedit the lines are still read, only without editing.
      std::fputs(kPrompt, stdout);
      std::fflush(stdout);
      if (std::optional<std::string> text = read_line(stdin)) line = std::move(text);
    }
    if (typing_interrupted) {
      // The terminal dropped what was typed; a new prompt on a new line.
      if (!editor) {
        std::clearerr(stdin);  // the interrupted read left its error mark
        std::fputs("\n", stdout);
      }
      continue;
    }
    if (!line) {
      std::fputs("\n", stdout);  // the shell's prompt starts on a line of its own
      return;
    }
    if (is_exit(*line)) return;
    if (editor && line->find_first_not_of(" \t") != std::string::npos) editor->remember(*line);
    if (answer_help(runner, *line)) continue;
    lines[0] = std::move(*line);
    computing = 1;
    const bool ok = runner.run(lines);
    computing = 0;
    if (!ok) return;
  }
}

}  // namespace ravix::cli
