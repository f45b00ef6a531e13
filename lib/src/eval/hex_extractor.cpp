#include "eval/hex_extractor.h"

#include "eval/repr.h"

namespace ravix::eval {

namespace {

// Above the operator words (20), so that the "x" of the prefix and the
// decimal digits after it do not take the literal apart.
constexpr int64_t kPriority = 21;

// Not after a letter, digit, "_" or ".": in 20x5 the "x" is multiplication
// and 10x1f holds no literal.
const text::Regex& pattern() {
  static const text::Regex re("(?<![\\w.])0[xX]([0-9a-fA-F]+)");
  return re;
}

std::optional<Literal> convert(std::string_view matched) {
  return prefixed_integer(matched, 16, code(Repr::Hex), kPriority);
}

}  // namespace

HexExtractor::HexExtractor() : RegexExtractor("HexExtractor", pattern(), convert,
                     [](std::string_view line) { return holds_radix_prefix(line, 'x'); }) {}

}  // namespace ravix::eval
