/*
 * Moves a date-time by whole calendar months by working on a single month count. The day is
 * clamped to the target month's length, and the time of day is kept.
 */
#include "date/month_shift.h"

namespace ravix::date {

std::optional<model::NaiveDateTime> shift_months(model::NaiveDateTime t, int64_t months) {
  const auto day = ::date::floor<::date::days>(t);
  const ::date::year_month_day ymd{day};
  // Counted in months from year 0 so that the year carries without loops;
  // the range check keeps every product below 64 bits.
  constexpr int64_t kYears = 40000;
  if (months > kYears * 12 || months < -kYears * 12) return std::nullopt;
  // For 2024-01-31 this is 2024 * 12 + 0 = 24288; one month on gives 24289, which is year 2024,
  // month 2.
  const int64_t from = int64_t{static_cast<int>(ymd.year())} * 12 + (static_cast<unsigned>(ymd.month()) - 1);
  const int64_t to = from + months;
  // Floor division: for to = -1 the year is -1 and the month 12, where truncating division would
  // give year 0 and month 0.
  const int64_t year = to >= 0 ? to / 12 : -((-to + 11) / 12);
  const int64_t month = to - year * 12 + 1;
  if (year < static_cast<int>(::date::year::min()) || year > static_cast<int>(::date::year::max())) return std::nullopt;
  const ::date::year_month target{::date::year{static_cast<int>(year)}, ::date::month{static_cast<unsigned>(month)}};
  const ::date::day last = ::date::year_month_day_last{target.year(), ::date::month_day_last{target.month()}}.day();
  // A 31st moved into February 2024 lands on the 29th.
  const ::date::year_month_day moved{target.year(), target.month(), ymd.day() < last ? ymd.day() : last};
  return ::date::local_days{moved} + (t - day);
}

}  // namespace ravix::date
