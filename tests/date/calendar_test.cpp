/*
 * Tests the calendar helpers. shift_months moves a date-time by whole months, clamps the day to
 * the end of a shorter month, and yields nothing outside the calendar. difference picks a unit for
 * the gap between two date-times, and seconds_between stays exact across the whole calendar range.
 * The written-date and twelve-hour patterns are first matched with a regex; only_match requires at
 * most one match per line, and only the matched text is passed to the reader, which may still
 * reject it. Dates written without a year read as 2030.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "date/date_difference.h"
#include "date/month_shift.h"
#include "date/twelve_hour_time.h"
#include "date/written_date.h"
#include "support/date_values.h"
#include "text/regex.h"

namespace ravix::date {
namespace {

using std::chrono::hours;
using std::chrono::microseconds;
using std::chrono::minutes;
using std::chrono::seconds;
using testing::at;


// The day clamps to the end of a shorter month. Jan 31 + 1 month gives Feb 29 in leap year 2024
// but Feb 28 in 2023. Feb 29 + 48 months lands in leap year 2028, so the 29th stays.
TEST(MonthShiftTest, MovesTheCalendarAndClampsToTheMonthsEnd) {
  struct Case {
    model::NaiveDateTime from;
    int64_t months;
    model::NaiveDateTime to;
  };
  const Case cases[] = {
      {at(2024, 1, 31), 1, at(2024, 2, 29)},
      {at(2023, 1, 31), 1, at(2023, 2, 28)},
      {at(2024, 3, 30), 3, at(2024, 6, 30)},
      {at(2024, 3, 31), 3, at(2024, 6, 30)},
      {at(2024, 2, 29), 12, at(2025, 2, 28)},
      {at(2024, 2, 29), 48, at(2028, 2, 29)},
      {at(2024, 3, 30), 120, at(2034, 3, 30)},
      {at(2024, 11, 15), 2, at(2025, 1, 15)},
      // Backwards, across the year and onto a shorter month.
      {at(2024, 3, 31), -1, at(2024, 2, 29)},
      {at(2024, 1, 15), -1, at(2023, 12, 15)},
      {at(2024, 1, 15), -25, at(2021, 12, 15)},
      {at(2024, 5, 31, hours{14}, minutes{30}), -3, at(2024, 2, 29, hours{14}, minutes{30})},
      {at(2024, 5, 31), 0, at(2024, 5, 31)},
  };
  for (const Case& c : cases) EXPECT_EQ(shift_months(c.from, c.months), c.to) << c.months;
  // The fraction of a second and the time of day stay.
  EXPECT_EQ(shift_months(at(2024, 1, 31, hours{23}) + microseconds{5}, 1), at(2024, 2, 29, hours{23}) + microseconds{5});
}

TEST(MonthShiftTest, NothingBeyondTheCalendar) {
  // 40000 years lies beyond the calendar in either direction. The INT64 extremes must also give an
  // empty result rather than wrap into a valid date.
  EXPECT_FALSE(shift_months(at(2024, 1, 1), int64_t{40000} * 12));
  EXPECT_FALSE(shift_months(at(2024, 1, 1), -int64_t{40000} * 12));
  EXPECT_FALSE(shift_months(at(2024, 1, 1), INT64_MAX));
  EXPECT_FALSE(shift_months(at(2024, 1, 1), INT64_MIN));
}

// Dereferences the parse result unchecked, so each amount passed here must be a literal that
// parses.
Duration in(std::string_view amount, std::string_view unit) { return {*Decimal::parse(amount), unit}; }

TEST(DateDifferenceTest, DatesAreDaysAndTimesAReadableDuration) {
  struct Case {
    model::NaiveDateTime later, earlier;
    Duration expected;
  };
  // The unit depends on the gap. Midnight-to-midnight gaps stay in days, even seven of them. A gap
  // of 2h30 gives 2.5 hr, 1h30 gives 90 min, a 36-hour gap gives 36 hr, and a 60-hour gap gives
  // 2.5 day.
  const Case cases[] = {
      {at(2024, 12, 25), at(2024, 1, 1), in("359", "day")},
      {at(2024, 3, 1), at(2024, 2, 1), in("29", "day")},
      {at(2024, 1, 1), at(2024, 12, 25), in("-359", "day")},
      {at(2024, 1, 1), at(2024, 1, 1), in("0", "day")},
      // Two dates a week apart are still counted in days.
      {at(2024, 1, 8), at(2024, 1, 1), in("7", "day")},
      {at(2024, 1, 1, hours{12}, minutes{30}), at(2024, 1, 1, hours{10}), in("2.5", "hr")},
      {at(2024, 1, 1, hours{11}, minutes{30}), at(2024, 1, 1, hours{10}), in("90", "min")},
      {at(2024, 1, 1, hours{10}), at(2024, 1, 1, hours{11}, minutes{30}), in("-90", "min")},
      {at(2024, 1, 3, hours{12}), at(2024, 1, 1, hours{12}), in("2", "day")},
      {at(2024, 1, 2, hours{12}), at(2024, 1, 1), in("36", "hr")},
      {at(2024, 1, 4), at(2024, 1, 1, hours{12}), in("2.5", "day")},
      {at(2024, 1, 1, hours{10}, minutes{1}), at(2024, 1, 1, hours{10}), in("1", "min")},
      {at(2024, 1, 1) + seconds{45}, at(2024, 1, 1), in("45", "sec")},
      {at(2024, 1, 1) + microseconds{250000}, at(2024, 1, 1), in("0.25", "sec")},
  };
  for (const Case& c : cases) {
    const Duration d = difference(c.later, c.earlier);
    EXPECT_EQ(d, c.expected) << d.amount.to_string() << " " << d.unit;
  }
  // Whole seconds stay exact, however many.
  const model::NaiveDateTime start = at(2024, 1, 1), later = at(2024, 1, 1, hours{2}, minutes{17}) + seconds{33};
  // 2h17m33s = 7200 + 1020 + 33 = 8253 seconds. That is not a whole number of minutes or hours, so
  // the result stays in exact seconds.
  EXPECT_EQ(difference(later, start), in("8253", "sec"));
  // A span that is neither whole nor short in any unit: the largest unit
  // holding at least one, its digits for the formatter to round.
  const Duration awkward = difference(later + microseconds{250}, start);
  EXPECT_EQ(awkward.unit, "hr");
  EXPECT_EQ(awkward.amount.round_half_away(2).to_string(), "2.29");
}

TEST(DateDifferenceTest, SecondsAreExactOverTheWholeCalendar) {
  EXPECT_EQ(seconds_between(at(2024, 1, 1) + microseconds{1}, at(2024, 1, 1)).to_string(), "0.000001");
  const Decimal far = seconds_between(at(9999, 12, 31), at(-9999, 1, 1));
  EXPECT_FALSE(far.has_fraction());
  // 19999 Gregorian years from -9999-01-01 is 7304484 days, and ending on Dec 31 takes one day
  // off, giving 7304483.
  EXPECT_EQ(readable_duration(far, true).amount.to_string(), "7304483");
}

// The one match of `re` in `line`; nothing when there is none.
std::optional<std::string_view> only_match(const text::Regex& re, std::string_view line) {
  const std::vector<text::Regex::Match> found = re.find_all(line);
  // A second match only records a failure; the first match is still returned.
  EXPECT_LE(found.size(), 1u) << line;
  if (found.empty()) return std::nullopt;
  return line.substr(found[0].start, found[0].len);
}

TEST(WrittenDateTest, MonthNamesInBothOrders) {
  const text::Regex re(written_date_pattern());
  struct Case {
    const char* line;
    const char* matched;  // nullptr: no written date
    std::optional<::date::local_seconds> day;
  };
  using ::date::local_days;
  using ::date::year;
  const std::optional<local_days> none;
  // Month names must be capitalized: "march 15" and "may 5" are not matched. A match that names no
  // real day or time, such as Feb 30 or 24:00, is still taken as a match, but the reader returns
  // nothing for it.
  const Case cases[] = {
      {"March 15, 2024 + 10 days", "March 15, 2024", local_days{year{2024} / 3 / 15}},
      {"15 March 2024", "15 March 2024", local_days{year{2024} / 3 / 15}},
      {"Mar 15 2024", "Mar 15 2024", local_days{year{2024} / 3 / 15}},
      {"Sept 3 2024", "Sept 3 2024", local_days{year{2024} / 9 / 3}},
      {"3 Sep", "3 Sep", local_days{year{2030} / 9 / 3}},
      {"Dec 25 - today", "Dec 25", local_days{year{2030} / 12 / 25}},
      {"May 1", "May 1", local_days{year{2030} / 5 / 1}},
      {"February 29, 2024", "February 29, 2024", local_days{year{2024} / 2 / 29}},
      {"March 15, 2024 14:30 in UTC", "March 15, 2024 14:30", local_days{year{2024} / 3 / 15} + hours{14} + minutes{30}},
      {"15 Mar 9:05:30", "15 Mar 9:05:30", local_days{year{2030} / 3 / 15} + hours{9} + minutes{5} + seconds{30}},
      {"Mar 15 2024 24:00", "Mar 15 2024 24:00", none},
      // Shaped like a date but no day of the calendar: an invalid date.
      {"February 29, 2023", "February 29, 2023", none},
      {"Feb 30", "Feb 30", none},
      {"31 Apr 2024", "31 Apr 2024", none},
      // Not dates at all.
      {"march 15", nullptr, none},
      {"may 5", nullptr, none},
      {"Marching 15", nullptr, none},
      {"March 150", nullptr, none},
      {"March 15.5", nullptr, none},
      {"March", nullptr, none},
      {"12/25/2024", nullptr, none},
      {"25.12.2024", nullptr, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::optional<std::string_view> text = only_match(re, c.line);
    EXPECT_EQ(text, c.matched ? std::optional<std::string_view>(c.matched) : std::nullopt);
    if (!text) continue;
    // year{2030} is the year used when the text gives none, which is why "3 Sep" expects 2030.
    EXPECT_EQ(read_written_date(*text, year{2030}), c.day);
  }
}

TEST(TwelveHourTimeTest, AmAndPm) {
  const text::Regex re(twelve_hour_time_pattern());
  struct Case {
    const char* line;
    const char* matched;
    std::optional<minutes> time;
  };
  const std::optional<minutes> none;
  // 12am is midnight (0) and 12pm is noon (12). "9:60 pm" is matched but rejected by the reader,
  // while "15 pm" and "0am" are not matched at all.
  const Case cases[] = {
      {"9am + 8.5 hours", "9am", hours{9}},
      {"9 am", "9 am", hours{9}},
      {"9:30 pm", "9:30 pm", hours{21} + minutes{30}},
      {"9:30PM", "9:30PM", hours{21} + minutes{30}},
      {"12am", "12am", hours{0}},
      {"12:15 am", "12:15 am", minutes{15}},
      {"12pm", "12pm", hours{12}},
      {"11 p.m.", "11 p.m.", hours{23}},
      {"9:60 pm", "9:60 pm", none},
      // Not times: hours beyond the clock face, or a word that only starts so.
      {"15 pm", nullptr, none},
      {"0am", nullptr, none},
      {"9 amps", nullptr, none},
      {"5 km", nullptr, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::optional<std::string_view> text = only_match(re, c.line);
    EXPECT_EQ(text, c.matched ? std::optional<std::string_view>(c.matched) : std::nullopt);
    if (!text) continue;
    // The time is minutes since midnight; for example, 9:30 pm is 21 * 60 + 30 = 1290.
    EXPECT_EQ(read_twelve_hour_time(*text), c.time);
  }
}

}  // namespace
}  // namespace ravix::date
