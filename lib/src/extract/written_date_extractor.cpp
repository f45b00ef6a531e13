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
  return extract::Literal{std::move(v), model::AttrKind::Number,
                          with_time ? model::priority::kWrittenDateTime : model::priority::kDate};
}

// Every form holds a month name, written with its capital, and every month
// name starts with its three-letter stem: a line without a stem ("30 USD in
// EUR", "Europe/Berlin") is not searched.
bool holds_month_capital(std::string_view line) {
  static constexpr std::string_view kStems[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // One pass over the bytes, a stem compared only after a capital that
  // starts one: this runs on every line.
  for (size_t at = 0; at + 3 <= line.size(); ++at) {
    switch (line[at]) {
      case 'A': case 'D': case 'F': case 'J': case 'M': case 'N': case 'O': case 'S': {
        const std::string_view from = line.substr(at, 3);
        for (std::string_view stem : kStems)
          if (from == stem) return true;
        break;
      }
      default: break;
    }
  }
  return false;
}

}  // namespace

WrittenDateExtractor::WrittenDateExtractor() : RegexExtractor("WrittenDateExtractor", pattern, convert, holds_month_capital) {
  needs_any_of("ADFJMNOS");
}

}  // namespace ravix::extract
