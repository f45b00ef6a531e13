/*
 * Maps the kind words to VocabularyKind, formats vocabulary entries as tab-separated lines, holds
 * the `help` summary, and shows long text through a pager. show_paged picks $PAGER first, then
 * `less` when on_path finds it on PATH, and writes straight to standard output when neither
 * exists, stdout is not a terminal, or the pager cannot be started.
 */
#include "vocabulary_help.h"

#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace ravix::cli {

namespace {

struct KindWord {
  std::string_view word;
  VocabularyKind kind;
};

constexpr std::array<KindWord, 6> kKinds = {{
    {"units", VocabularyKind::Units},
    {"functions", VocabularyKind::Functions},
    {"constants", VocabularyKind::Constants},
    {"currencies", VocabularyKind::Currencies},
    {"zones", VocabularyKind::Zones},
    {"words", VocabularyKind::Words},
}};

constexpr std::string_view kSummary =
    "Write a line the way you would say it; each line is answered at once.\n"
    "\n"
    "  arithmetic   2 + 3 * 4      (2 + 3)^2      10 mod 3      5!      0xff + 1\n"
    "  units        5 km + 300 m in miles         60 mph in km/h      5 ft 3 inch\n"
    "               100 celsius in fahrenheit     5 GB / 10 MB/s      3 m * 4 m\n"
    "  percentages  20% of 300     20% off 80     50 + 10%            0.075 as %\n"
    "  money        30 USD in EUR  (needs the rates download)        $15 * 3\n"
    "  dates        today + 3 days     2024-12-25 - 2024-01-01     days until 2030-01-01\n"
    "  zones        now in Asia/Tokyo     14:30 London in Sydney\n"
    "  functions    sqrt(16) * 2   log 100        round(2.567)        max(3, 7, 5)\n"
    "  numbers      255 in hex     0b101 + 1      1.5e3 in binary\n"
    "  variables    rent = 1200    rent * 12      prev      sum      avg      cnt\n"
    "\n"
    "Lists of what can be written: help units, help functions, help constants,\n"
    "help currencies, help zones, help words (also ravix-cli --list KIND).\n"
    "Tab completes words and variables; Ctrl-C drops the line being typed or stops\n"
    "the line being computed; exit, quit or Ctrl-D leaves. More: man ravix-cli\n";

// An executable file named `name` in a folder of PATH.
bool on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  // With PATH unset nothing is searched and the pager falls back to plain output.
  if (!path) return false;
  std::string_view rest = path;
  while (true) {
    const size_t colon = rest.find(':');
    // Empty entries, as in "a::b" or a trailing colon, are skipped rather than probed as "/less".
    const std::string dir(rest.substr(0, colon));
    if (!dir.empty() && ::access((dir + "/" + name).c_str(), X_OK) == 0) return true;
    if (colon == std::string_view::npos) return false;
    // For "/usr/bin:/bin" the first pass tries "/usr/bin/less", the second finds no colon, tries
    // "/bin/less", and then returns false.
    rest.remove_prefix(colon + 1);
  }
}

}  // namespace

// A linear scan of the six pairs in kKinds; the match must be exact and case-sensitive, so "Units"
// gives no kind.
std::optional<VocabularyKind> vocabulary_kind(std::string_view word) {
  for (const KindWord& k : kKinds)
    if (k.word == word) return k.kind;
  return std::nullopt;
}

std::string listing(const std::vector<VocabularyEntry>& entries) {
  std::string out;
  for (const VocabularyEntry& e : entries) {
    out += e.name;
    out += '\t';
    // A "-" keeps all four fields present, so a field counted by cut or awk stays the same column
    // on every line.
    out += e.symbol.empty() ? "-" : e.symbol;
    out += '\t';
    out += e.about.empty() ? "-" : e.about;
    out += '\t';
    // An entry with no words still ends in a tab, leaving the last field empty.
    for (size_t i = 0; i < e.words.size(); ++i) {
      if (i > 0) out += ", ";
      out += e.words[i];
    }
    out += '\n';
  }
  return out;
}

std::string_view help_summary() { return kSummary; }

void show_paged(const std::string& text) {
  std::string pager;
  // An empty PAGER counts as unset.
  if (const char* p = std::getenv("PAGER"); p && *p) {
    pager = p;
  } else if (on_path("less")) {
    // One screen or less is shown without waiting; the text stays on the
    // screen after the pager ends.
    pager = "less -FX";
  }
  // Pending output reaches the terminal before the pager starts writing to it.
  std::fflush(stdout);
  if (!pager.empty() && ::isatty(STDOUT_FILENO)) {
    // A pager left before the end closes the pipe: that ends the list,
    // not the program.
    struct sigaction ignore {}, before {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &before);
    // If popen fails, the signal disposition is still restored and the text is written to stdout
    // below.
    std::FILE* pipe = ::popen(pager.c_str(), "w");
    if (pipe) {
      std::fwrite(text.data(), 1, text.size(), pipe);
      ::pclose(pipe);
    }
    ::sigaction(SIGPIPE, &before, nullptr);
    if (pipe) return;
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

}  // namespace ravix::cli
