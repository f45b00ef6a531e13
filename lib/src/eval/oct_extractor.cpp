/*
 * Recognizes octal literals such as "0o17": the digits after the prefix are read in base 8 (giving
 * 15) and marked octal with priority 20. Lines are screened first for the letter 'o'.
 */
#include "eval/oct_extractor.h"

#include "eval/repr.h"

namespace ravix::eval {

namespace {

constexpr int64_t kPriority = 20;

const text::Regex& pattern() {
  static const text::Regex re("0[oO]([0-7]+)");
  return re;
}

std::optional<Literal> convert(std::string_view matched) {
  return prefixed_integer(matched, 8, code(Repr::Octal), kPriority);
}

}  // namespace

OctExtractor::OctExtractor() : RegexExtractor("OctExtractor", pattern(), convert,
                     [](std::string_view line) { return holds_radix_prefix(line, 'o'); }) {}

}  // namespace ravix::eval
