#include "extract/written_date_extractor.h"

#include <date/date.h>

#include "date/written_date.h"
#include "model/extraction_priority.h"
#include "pipeline/clock.h"

namespace ravix::extract {

namespace {

const text::Regex& pattern() {
  static const text::Regex re(date::written_date_pattern());
  return re;
}

std::optional<extract::Literal> convert(std::string_view matched, const pipeline::EvalContext& ctx) {
  // A date written without its year is this year's.
  const ::date::year this_year = ::date::year_month_day{::date::floor<::date::days>(pipeline::local_now(ctx))}.year();
  const std::optional<::date::local_seconds> when = date::read_written_date(matched, this_year);
  const bool with_time = matched.find(':') != std::string_view::npos;
  model::Value v = when ? model::Value{}.with_datetime(model::DateTime{model::NaiveDateTime{*when}, std::nullopt, with_time})
                        : model::Value::error(ErrorKind::InvalidDate);
  return extract::Literal{std::move(v).with_priority(with_time ? model::priority::kWrittenDateTime : model::priority::kDate),
                          model::AttrKind::Number};
}

// Every form holds a month name, and every month name holds one of these
// capitals.
bool holds_month_capital(std::string_view line) { return line.find_first_of("ADFJMNOS") != std::string_view::npos; }

}  // namespace

WrittenDateExtractor::WrittenDateExtractor() : RegexExtractor("WrittenDateExtractor", pattern, convert, holds_month_capital) {}

}  // namespace ravix::extract
