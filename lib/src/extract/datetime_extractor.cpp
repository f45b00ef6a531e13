#include "extract/datetime_extractor.h"

#include <algorithm>
#include <array>
#include <string>

#include <date/date.h>

#include "date/naive_parse.h"
#include "model/extraction_priority.h"
#include "pipeline/clock.h"
#include "text/ascii.h"

namespace ravix::extract {

const text::Regex& datetime_pattern() {
  // One or two digits of the hour ("9:00"), but no part of a longer run of
  // digits or colons. The ISO 8601 form joins date and time with "T" and
  // may end in its offset ("Z", "+05:30"); a "Z" may end any time.
  static const text::Regex re(
      "(?<![\\d:])(?:\\d{4,}-\\d{2}-\\d{2}T\\d{2}:\\d{2}(?::\\d{2})?(?:Z|[+-]\\d{2}:?\\d{2})?"
      "|(?:\\d{4,}-\\d{2}-\\d{2} )?\\d{1,2}:\\d{2}(?::\\d{2})?Z?)(?![\\d:])");
  return re;
}

namespace {

// The pattern's match at `at` by hand, as its end: each optional part is
// tried taken first and then left out, in the pattern's order, and the
// first way that no digit or colon follows wins, as the pattern's search
// backtracks.
std::optional<size_t> datetime_at(std::string_view text, size_t at) {
  const size_t size = text.size();
  const auto digit = [&](size_t i) { return i < size && text::ascii_digit(text[i]); };
  const auto digits = [&](size_t i, size_t count) {
    for (size_t k = i; k < i + count; ++k)
      if (!digit(k)) return false;
    return true;
  };
  const auto is = [&](size_t i, char c) { return i < size && text[i] == c; };
  const auto ends = [&](size_t i) { return !digit(i) && !is(i, ':'); };
  // A date (four or more digits of the year) at i, as its end.
  const auto date_at = [&](size_t i) -> std::optional<size_t> {
    size_t end = i;
    while (digit(end)) ++end;
    if (end - i < 4 || !is(end, '-') || !digits(end + 1, 2) || !is(end + 3, '-') || !digits(end + 4, 2))
      return std::nullopt;
    return end + 6;
  };
  // Up to two ends of what may follow at i: with the part `taken` gives (0
  // for none), then without it.
  const auto either = [](size_t i, size_t taken, auto&& rest) -> std::optional<size_t> {
    if (taken != 0)
      if (std::optional<size_t> end = rest(taken)) return end;
    return rest(i);
  };
  const auto seconds = [&](size_t i) -> size_t { return is(i, ':') && digits(i + 1, 2) ? i + 3 : 0; };

  const std::optional<size_t> date = date_at(at);
  // The ISO 8601 form: date "T" hh:mm, seconds, an offset.
  if (date && is(*date, 'T') && digits(*date + 1, 2) && is(*date + 3, ':') && digits(*date + 4, 2)) {
    const std::optional<size_t> iso = either(*date + 6, seconds(*date + 6), [&](size_t s) -> std::optional<size_t> {
      if (is(s, 'Z') && ends(s + 1)) return s + 1;
      if (is(s, '+') || is(s, '-')) {
        if (digits(s + 1, 2) && is(s + 3, ':') && digits(s + 4, 2) && ends(s + 6)) return s + 6;
        if (digits(s + 1, 4) && ends(s + 5)) return s + 5;
      }
      if (ends(s)) return s;
      return std::nullopt;
    });
    if (iso) return iso;
  }
  // A time, after a date and a space or alone: h or hh, ":" mm, seconds, "Z".
  const size_t spaced = date && is(*date, ' ') ? *date + 1 : 0;
  return either(at, spaced, [&](size_t start) -> std::optional<size_t> {
    for (const size_t hour : {size_t{2}, size_t{1}}) {
      if (!digits(start, hour) || !is(start + hour, ':') || !digits(start + hour + 1, 2)) continue;
      const size_t minutes = start + hour + 3;
      const std::optional<size_t> end = either(minutes, seconds(minutes), [&](size_t s) -> std::optional<size_t> {
        if (is(s, 'Z') && ends(s + 1)) return s + 1;
        if (ends(s)) return s;
        return std::nullopt;
      });
      if (end) return end;
    }
    return std::nullopt;
  });
}

}  // namespace

void find_datetimes_ascii(std::string_view text, std::vector<std::pair<size_t, size_t>>& out) {
  size_t i = 0;
  while (i < text.size()) {
    // Every form starts with a digit, and none right after a digit or colon.
    if (!text::ascii_digit(text[i]) || (i > 0 && (text::ascii_digit(text[i - 1]) || text[i - 1] == ':'))) {
      ++i;
      continue;
    }
    if (const std::optional<size_t> end = datetime_at(text, i)) {
      out.emplace_back(i, *end - i);
      i = *end;
    } else {
      ++i;
    }
  }
}

namespace {

std::optional<model::NaiveDateTime> read(std::string_view matched, const pipeline::EvalContext& ctx) {
  // Only a time with seconds has a second colon, and only the format with
  // seconds can read it: the other one is tried first on a time without
  // them, as a failed try may cost a stream.
  const bool seconds = std::count(matched.begin(), matched.end(), ':') > 1;
  const std::array<const char*, 2> formats = seconds ? std::array{date::kWithSeconds, date::kWithoutSeconds}
                                                     : std::array{date::kWithoutSeconds, date::kWithSeconds};
  // Both formats start with a date, which a time alone ("14:30") lacks.
  if (matched.find('-') != std::string_view::npos) {
    for (const char* format : formats)
      if (auto t = date::parse_naive(matched, format)) return t;
    return std::nullopt;
  }
  // The formats read two-digit hours the fast way.
  std::string padded;
  if (matched[1] == ':') padded.push_back('0');
  padded.append(matched);
  matched = padded;
  // A time alone is today's.
  const auto today = ::date::floor<::date::days>(pipeline::local_now(ctx));
  const std::string dated = ::date::format("%Y-%m-%d ", today) + std::string(matched);
  for (const char* format : formats)
    if (auto t = date::parse_naive(dated, format)) return t;
  return std::nullopt;
}

// The zone an ISO 8601 ending names ("Z" is UTC, "+0530" is "+05:30"), cut
// off `matched`; nothing when there is none.
std::optional<model::Name> cut_offset(std::string_view& matched) {
  if (matched.ends_with('Z')) {
    matched.remove_suffix(1);
    return model::Name("UTC");
  }
  const size_t t = matched.find('T');
  if (t == std::string_view::npos) return std::nullopt;
  const size_t sign = matched.find_first_of("+-", t);
  if (sign == std::string_view::npos) return std::nullopt;
  const std::string_view written = matched.substr(sign);
  matched = matched.substr(0, sign);
  if (written.size() == 6) return model::Name(written);
  // Appended piece by piece: GCC 12 misreads an insert as an overlapping copy.
  std::string offset(written.substr(0, 3));
  offset += ':';
  offset += written.substr(3);
  return model::Name(offset);
}

std::optional<extract::Literal> convert(std::string_view matched, const pipeline::EvalContext& ctx) {
  const std::optional<model::Name> zone = cut_offset(matched);
  std::string spaced;
  if (const size_t t = matched.find('T'); t != std::string_view::npos) {
    spaced = matched;
    spaced[t] = ' ';
    matched = spaced;
  }
  // A time or date that does not exist (25:00, 2024-02-30 10:00) is
  // written as one all the same: read as numbers it would give a confident
  // wrong answer.
  auto t = read(matched, ctx);
  if (!t) return extract::Literal{model::Value::error(ErrorKind::InvalidDate), model::AttrKind::Number, model::priority::kDateTime};
  model::Value v = model::Value{}.with_datetime(model::DateTime{*t, zone, true});
  return extract::Literal{std::move(v), model::AttrKind::Number, model::priority::kDateTime};
}

}  // namespace

DatetimeExtractor::DatetimeExtractor() : RegexExtractor("DatetimeExtractor", datetime_pattern, convert,
                     [](std::string_view line) { return extract::holds_digits_around(line, ':', 1, 2); },
                     find_datetimes_ascii) {
  needs_any_of(":");
}

}  // namespace ravix::extract
