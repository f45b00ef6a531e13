#pragma once
// The built-in vocabulary parsed when the library is built.
//
// Parsing the embedded English file is a fixed cost of every calculator and
// always gives the same table. The program that prepares the unit catalogue
// parses it once and writes the parsed table's slots as an array; the
// Localizer's built-in part is a table over that array. Downloaded locale
// files are still parsed when they are read.

#include <cstddef>
#include <span>
#include <string>

#include "locale/strings_parser.h"
#include "text/phrase_table.h"

namespace ravix::locale {

struct PreparedVocabulary {
  text::PhraseTable::Packed table;
};

// The parsed built-in vocabulary; nothing in the program that makes it
// (which parses the embedded file the long way).
const PreparedVocabulary* prepared_vocabulary();

// C++ source that defines prepared_vocabulary() with the entries of `parsed`.
std::string prepared_vocabulary_source(const StringsParser& parsed);

}  // namespace ravix::locale
