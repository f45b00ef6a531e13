#include "extract/superscript_extractor.h"

#include "model/extraction_priority.h"
#include "op/op_names.h"

namespace ravix::extract {

namespace {

std::optional<Literal> convert(std::string_view) {
  return Literal{model::Value{}.with_op(op::Op::Superscript), model::AttrKind::Op, model::priority::kSuperscript};
}

// Superscript one, two and three are U+00B9, U+00B2, U+00B3; the others and
// the signs start with the bytes E2 81.
bool may_hold_superscript(std::string_view line) {
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const unsigned char a = static_cast<unsigned char>(line[i]), b = static_cast<unsigned char>(line[i + 1]);
    if ((a == 0xC2 && (b == 0xB2 || b == 0xB3 || b == 0xB9)) || (a == 0xE2 && b == 0x81)) return true;
  }
  return false;
}

}  // namespace

const text::Regex& superscript_pattern() {
  static const text::Regex re("[\u207A\u207B]?[\u2070\u00B9\u00B2\u00B3\u2074-\u2079]+");
  return re;
}

SuperscriptExtractor::SuperscriptExtractor()
    : RegexExtractor("SuperscriptExtractor", superscript_pattern, convert, may_hold_superscript) {
  needs_any_of("\xC2\xE2");
}

}  // namespace ravix::extract
