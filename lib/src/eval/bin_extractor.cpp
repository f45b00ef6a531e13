/*
 * Recognizes binary literals with a regex and reads the digits after "0b" as a base-2 integer
 * marked with the binary representation, along with a test that a line contains "0b" at all.
 */
#include "eval/bin_extractor.h"

#include "eval/repr.h"

namespace ravix::eval {

namespace {

constexpr int64_t kPriority = 20;

const text::Regex& pattern() {
  static const text::Regex re("0b([0-1]+)");
  return re;
}

std::optional<Literal> convert(std::string_view matched) {
  return prefixed_integer(matched, 2, code(Repr::Binary), kPriority);
}

}  // namespace

BinExtractor::BinExtractor() : RegexExtractor("BinExtractor", pattern(), convert,
                     [](std::string_view line) { return line.find("0b") != std::string_view::npos; }) {}

}  // namespace ravix::eval
