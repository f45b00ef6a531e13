/*
 * Recognises dates written with month names. written_date_pattern builds one regular expression
 * from the kMonths table. read_written_date splits a matched text into words and removes a
 * trailing 24-hour time. It then takes the month from the first or second word and lets the date
 * library check that the day exists.
 */
#include "date/written_date.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

namespace ravix::date {

namespace {

struct MonthName {
  std::string_view full;
  std::string_view shorter;  // the three-letter form, or "Sept"
  unsigned month;
};

// September appears twice so that both "Sep" and "Sept" map to 9; the pattern builder removes the
// repeated full name.
constexpr MonthName kMonths[] = {
    {"January", "Jan", 1},  {"February", "Feb", 2}, {"March", "Mar", 3},     {"April", "Apr", 4},
    {"May", "May", 5},      {"June", "Jun", 6},     {"July", "Jul", 7},      {"August", "Aug", 8},
    {"September", "Sep", 9}, {"September", "Sept", 9}, {"October", "Oct", 10}, {"November", "Nov", 11},
    {"December", "Dec", 12},
};

std::optional<unsigned> month_of(std::string_view word) {
  for (const MonthName& m : kMonths)
    if (word == m.full || word == m.shorter) return m.month;
  return std::nullopt;
}

// The whole word must be consumed, so "15th" and an empty word give nothing.
std::optional<int> number_of(std::string_view word) {
  int n = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
  if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return n;
}

// The words of the text, without blanks and commas.
std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < text.size()) {
    // Consecutive separators produce empty spans, which are skipped: "March 15, 2024" yields the
    // three words March, 15 and 2024.
    const size_t end = text.find_first_of(" \t,", at);
    const size_t stop = end == std::string_view::npos ? text.size() : end;
    if (stop > at) words.push_back(text.substr(at, stop - at));
    at = stop + 1;
  }
  return words;
}

// "14:30" or "14:30:05" on the 24-hour clock; nothing beyond it.
std::optional<std::chrono::seconds> time_of_day(std::string_view text) {
  int part[3] = {0, 0, 0};
  size_t n = 0;
  // Takes at most three colon-separated parts; missing seconds stay 0. For "14:30" the parts are
  // 14 and 30, and an empty part as in "14:" fails.
  for (size_t at = 0; at <= text.size() && n < 3; ++n) {
    // std::min turns npos into the text's size, so the last part runs to the end.
    const size_t colon = std::min(text.find(':', at), text.size());
    const std::optional<int> v = number_of(text.substr(at, colon - at));
    if (!v) return std::nullopt;
    part[n] = *v;
    at = colon + 1;
  }
  if (part[0] < 0 || part[0] > 23 || part[1] < 0 || part[1] > 59 || part[2] < 0 || part[2] > 59) return std::nullopt;
  return std::chrono::hours{part[0]} + std::chrono::minutes{part[1]} + std::chrono::seconds{part[2]};
}

}  // namespace

const std::string& written_date_pattern() {
  static const std::string pattern = [] {
    // Longest first, so that "Sept" is not cut to "Sep".
    std::vector<std::string_view> names;
    for (const MonthName& m : kMonths) names.insert(names.end(), {m.full, m.shorter});
    // Longest first, then alphabetical, which puts equal names side by side so unique can drop the
    // duplicate "May" and "September".
    std::sort(names.begin(), names.end(), [](auto a, auto b) { return a.size() != b.size() ? a.size() > b.size() : a < b; });
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::string month = "(?:";
    for (std::string_view n : names) (month += n) += '|';
    // Replaces the trailing '|' with the closing parenthesis of the group.
    month.back() = ')';
    // A month name must be a word of its own, and the day and year stand
    // alone as numbers: "March 150" and "15 March 20245" are not dates.
    const std::string year = "(?:,?\\x20+\\d{4})?";
    const std::string time = "(?:,?\\x20+\\d{1,2}:\\d{2}(?::\\d{2})?)?";
    return "(?<![\\w.])(?:" + month + "\\x20+\\d{1,2}" + year + "|\\d{1,2}\\x20+" + month + year + ")" + time +
           "(?![\\w.:])";
  }();
  return pattern;
}

std::optional<::date::local_seconds> read_written_date(std::string_view text, ::date::year this_year) {
  std::vector<std::string_view> words = words_of(text);
  std::chrono::seconds time{0};
  // A last word containing a colon is the time; "Mar 1 25:00" fails here rather than being read as
  // a date.
  if (!words.empty() && words.back().find(':') != std::string_view::npos) {
    const std::optional<std::chrono::seconds> t = time_of_day(words.back());
    if (!t) return std::nullopt;
    time = *t;
    words.pop_back();
  }
  // Two words are month and day; a third is the year.
  if (words.size() < 2 || words.size() > 3) return std::nullopt;
  std::optional<unsigned> month = month_of(words[0]);
  std::optional<int> day = number_of(words[1]);
  // Day-first order: in "15 March 2024" the first word is no month, so the two words swap roles.
  if (!month) {
    month = month_of(words[1]);
    day = number_of(words[0]);
  }
  std::optional<int> year = words.size() == 3 ? number_of(words[2]) : std::optional<int>(static_cast<int>(this_year));
  // The range check comes before the cast to unsigned, so a negative day never converts.
  if (!month || !day || !year || *day < 1 || *day > 31) return std::nullopt;
  const ::date::year_month_day ymd{::date::year{*year}, ::date::month{*month}, ::date::day{static_cast<unsigned>(*day)}};
  // ok() rejects days past the month's length, such as February 30 or February 29, 2023.
  if (!ymd.ok()) return std::nullopt;
  return ::date::local_days{ymd} + time;
}

}  // namespace ravix::date
