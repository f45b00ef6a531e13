#pragma once
// What a user can write, shown by the program itself: the lists of
// `--list KIND` (one entry a line, fields separated by tabs, for grep and
// cut) and the interactive mode's `help` and `help KIND`.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ravix/calculator.h"

namespace ravix::cli {

// "units", "functions", "constants", "currencies", "zones", "words".
std::optional<VocabularyKind> vocabulary_kind(std::string_view word);

// One line per entry: name, symbol (- when none), what it is, and the
// words that read as it separated by ", ".
//   lb<TAB>lb<TAB>mass<TAB>lb, lbs, pound, pounds
std::string listing(const std::vector<VocabularyEntry>& entries);

// One screen of examples by topic, for `help`.
std::string_view help_summary();

// Shows a long text through the user's pager ($PAGER, else less) when
// standard output is a terminal; else writes it as it is.
void show_paged(const std::string& text);

}  // namespace ravix::cli
