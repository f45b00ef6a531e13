#include "extract/unix_time_extractor.h"

#include "date/unix_time.h"
#include "model/extraction_priority.h"

namespace ravix::extract {

namespace {

const text::Regex& pattern() {
  // Not inside a word ("a@1"); the digits are the whole count ("@17.5" is
  // no timestamp).
  static const text::Regex re("(?<![\\w@])@-?\\d{1,12}(?![\\d.,])");
  return re;
}

std::optional<extract::Literal> convert(std::string_view matched) {
  const std::optional<decimal::Decimal> seconds = decimal::Decimal::parse(matched.substr(1));
  if (!seconds) return std::nullopt;
  return extract::Literal{date::unix_instant(*seconds), model::AttrKind::Number, model::priority::kDate};
}

bool holds_at_sign(std::string_view line) { return line.find('@') != std::string_view::npos; }

}  // namespace

UnixTimeExtractor::UnixTimeExtractor() : RegexExtractor("UnixTimeExtractor", pattern, convert, holds_at_sign) {
  needs_any_of("@");
}

}  // namespace ravix::extract
