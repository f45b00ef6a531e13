#pragma once
// A phrase detector worked out at build time: its table in place and the
// window sizes it notes, so that a vocabulary that is the same at every
// start (the built-in words of the operators, functions, scales …) is taken
// over instead of entered phrase by phrase.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "text/phrase_detector.h"
#include "text/phrase_table.h"

namespace ravix::text {

struct PreparedDetector {
  // The longest phrase, in words, that starts with the word of this
  // PhraseTable::hash() (two or more). A hash, not the word's text: no
  // pointer for the loader to relocate, and nothing to hash at start.
  struct Window {
    uint64_t first_hash;
    size_t words;
  };
  PhraseTable::Packed table;
  std::span<const Window> windows;
  size_t longest = 0;  // the longest phrase, in words
};

// Definitions of `constexpr text::PreparedDetector <name>` and what it refers
// to, from a detector built the long way. The code that includes it says
// `namespace ravix { … }` and includes text/prepared_detector.h.
std::string prepared_detector_source(const PhraseDetector& detector, std::string_view name);

// `detector`, empty, made the one `prepared` was written from.
void load_prepared(const PreparedDetector& prepared, PhraseDetector& detector);

}  // namespace ravix::text
