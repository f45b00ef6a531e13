#include "extract/hex_extractor.h"

#include "model/extraction_priority.h"
#include "model/repr.h"

namespace ravix::extract {

namespace {

// Not after a letter, digit, "_" or ".": in 20x5 the "x" is multiplication
// and 10x1f holds no literal.
const text::Regex& pattern() {
  static const text::Regex re("(?<![\\w.])0[xX]([0-9a-fA-F]+)");
  return re;
}

std::optional<Literal> convert(std::string_view matched) {
  return prefixed_integer(matched, 16, model::code(model::Repr::Hex), model::priority::kHex);
}

}  // namespace

HexExtractor::HexExtractor() : RegexExtractor("HexExtractor", pattern(), convert,
                     [](std::string_view line) { return holds_radix_prefix(line, 'x'); }) {}

}  // namespace ravix::extract
