/*
 * Extracts binary literals: the line test given to RegexExtractor accepts only lines containing
 * "0b", and prefixed_integer turns each match into a base-2 integer tagged with the binary
 * representation and priority.
 */
#include "extract/bin_extractor.h"

#include "model/extraction_priority.h"
#include "model/repr.h"

namespace ravix::extract {

namespace {

const text::Regex& pattern() {
  static const text::Regex re("0b([0-1]+)");
  return re;
}

std::optional<Literal> convert(std::string_view matched) {
  return prefixed_integer(matched, 2, model::code(model::Repr::Binary), model::priority::kBinary);
}

}  // namespace

BinExtractor::BinExtractor() : RegexExtractor("BinExtractor", pattern(), convert,
                     [](std::string_view line) { return line.find("0b") != std::string_view::npos; }) {}

}  // namespace ravix::extract
