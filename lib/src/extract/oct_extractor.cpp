/*
 * Reads octal literals: the pattern compiles on first use, and a screen skips lines with no '0o'
 * or '0O'.
 */
#include "extract/oct_extractor.h"

#include "model/extraction_priority.h"
#include "model/repr.h"

namespace ravix::extract {

namespace {

const text::Regex& pattern() {
  static const text::Regex re("0[oO]([0-7]+)");
  return re;
}

std::optional<Literal> convert(std::string_view matched) {
  // Digits after the two-byte prefix are read in base 8.
  return prefixed_integer(matched, 8, model::code(model::Repr::Octal), model::priority::kOctal);
}

}  // namespace

OctExtractor::OctExtractor() : RegexExtractor("OctExtractor", pattern(), convert,
                     [](std::string_view line) { return holds_radix_prefix(line, 'o'); }) {}

}  // namespace ravix::extract
