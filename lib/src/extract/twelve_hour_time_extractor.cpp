#include "extract/twelve_hour_time_extractor.h"

#include <array>
#include <cstring>

#include <date/date.h>

#include "date/twelve_hour_time.h"
#include "model/extraction_priority.h"
#include "pipeline/clock.h"
#include "text/line_bytes.h"

namespace ravix::extract {

namespace {

const text::Regex& pattern() {
  static const text::Regex re(date::twelve_hour_time_pattern());
  return re;
}

std::optional<extract::Literal> convert(std::string_view matched, const pipeline::EvalContext& ctx) {
  const std::optional<std::chrono::minutes> time = date::read_twelve_hour_time(matched);
  model::Value v = model::Value::error(ErrorKind::InvalidDate);
  if (time) {
    // A time alone is today's.
    const auto today = ::date::floor<::date::days>(pipeline::local_now(ctx));
    v = model::Value{}.with_datetime(model::DateTime{today + *time, std::nullopt, true});
  }
  return extract::Literal{std::move(v), model::AttrKind::Number, model::priority::kTwelveHourTime};
}

// Every form is "noon" or "midnight", or ends in "am" or "pm" (either case,
// or with points) right after a digit or a digit and a space: "5 apples"
// and "in miles" are not searched.
bool holds_half_of_day(std::string_view line) {
  // The line's summary rules out most lines before a pass over their bytes:
  // each form needs its letters somewhere in the line, and "am" or "pm" a
  // digit too (one of another script starts with a byte past ASCII).
  static constexpr text::ByteBits kDigitLike = [] {
    text::ByteBits b = text::ByteBits::of("0123456789");
    for (unsigned byte = 0x80; byte < 0x100; ++byte) b.set(static_cast<unsigned char>(byte));
    return b;
  }();
  const text::ByteBits& held = text::line_bytes(line).bytes;
  const auto has = [&](char c) { return held.has(static_cast<unsigned char>(c)); };
  const bool noon = has('o') && has('n');
  const bool midnight = has('i') && has('d') && has('n') && has('g') && has('h') && has('t');
  const bool half = ((has('m') && (has('a') || has('p'))) || (has('M') && (has('A') || has('P')))) &&
                    held.meets(kDigitLike);
  if (!noon && !midnight && !half) return false;
  // The minutes may be digits of another script: any byte past ASCII counts.
  const auto digit = [&](size_t i) {
    const auto c = static_cast<unsigned char>(line[i]);
    return (c >= '0' && c <= '9') || c >= 0x80;
  };
  // One pass over the bytes: this runs on every line. Most bytes start no
  // form, and one look in a table passes over them.
  static constexpr std::array<bool, 256> kStarts = [] {
    std::array<bool, 256> t{};
    for (const char c : std::string_view("oiapAP")) t[static_cast<unsigned char>(c)] = true;
    return t;
  }();
  for (size_t at = 0; at < line.size(); ++at) {
    if (!kStarts[static_cast<unsigned char>(line[at])]) continue;
    // The bytes from `at` on are `word` (compared in place, of a size known
    // here, not through a call).
    const auto at_word = [&](std::string_view word) {
      return line.size() - at >= word.size() && std::memcmp(line.data() + at, word.data(), word.size()) == 0;
    };
    switch (line[at]) {
      case 'o':
        if (at_word("oon")) return true;
        break;
      case 'i':
        if (at_word("idnight")) return true;
        break;
      case 'a': case 'p': case 'A': case 'P': {
        const char c = line[at];
        const char next = at + 1 < line.size() ? line[at + 1] : '\0';
        const bool lower = c == 'a' || c == 'p';
        // "am", "pm", "AM", "PM", "a.m.", "p.m.".
        const bool word = (lower && next == 'm') || (!lower && next == 'M') ||
                          (lower && next == '.' && at + 4 <= line.size() && line[at + 2] == 'm' && line[at + 3] == '.');
        if (word && at > 0 && (digit(at - 1) || (line[at - 1] == ' ' && at >= 2 && digit(at - 2)))) return true;
        break;
      }
      default: break;
    }
  }
  return false;
}

}  // namespace

TwelveHourTimeExtractor::TwelveHourTimeExtractor()
    : RegexExtractor("TwelveHourTimeExtractor", pattern, convert, holds_half_of_day) {
  needs_any_of("oiapAP");
}

}  // namespace ravix::extract
