#pragma once
// The unit catalogue prepared when the library is built.
//
// Building the catalogue from the vocabulary (prefixes, areas and volumes,
// thousands of generated words) is most of what creating a calculator costs,
// and with the built-in vocabulary alone it is the same every time. A small
// program run during the build builds it once and writes the result as
// tables; a calculator without a locale file loads those tables instead.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "text/phrase_table.h"
#include "units/unit_factors.h"
#include "units/unit_manager.h"

namespace ravix::units {

// The longest word, in tokens, that starts with the token of this
// text::PhraseTable::hash() (a hash, not the token's text: no pointer for
// the loader to relocate, and nothing to hash at start).
struct PreparedWindow {
  uint64_t first_hash;
  size_t words;
};
struct PreparedCatalogue {
  // The word table in place (word -> unit), as built the long way.
  text::PhraseTable::Packed words;
  size_t longest_word;  // in tokens
  std::span<const PreparedWindow> windows;
  std::span<const PreparedEntry> entries;  // ordered by name
  std::string_view entry_text;  // what the entries' offsets point into
  std::span<const PreparedFactorRow> factors;  // ordered by name and base
  std::string_view factor_text;  // what the factors' offsets point into
};

// The tables of the built-in vocabulary; nothing in the program that makes
// them (which builds the catalogue the long way).
const PreparedCatalogue* prepared_catalogue();

// C++ source that defines prepared_catalogue() with the contents of `units`
// and `factors`.
std::string prepared_source(const UnitManager& units, const UnitFactors& factors);

// Enters the tables into empty registries.
void load_prepared(const PreparedCatalogue& catalogue, UnitManager& units, UnitFactors& factors);

}  // namespace ravix::units
