/*
 * Measures the span between two date-times in exact seconds, then picks the largest of day, hour,
 * minute and second that states it readably.
 */
#include "date/date_difference.h"

namespace ravix::date {

namespace {

using decimal::Decimal;

struct TimeUnit {
  std::string_view name;
  int64_t seconds;
};

// Largest first.
constexpr TimeUnit kUnits[] = {{"day", 86400}, {"hr", 3600}, {"min", 60}, {"sec", 1}};

bool at_midnight(model::NaiveDateTime t) { return t == ::date::floor<::date::days>(t); }

}  // namespace

Decimal seconds_between(model::NaiveDateTime later, model::NaiveDateTime earlier) {
  // Microseconds of the calendar type's whole range fit 64 bits.
  const int64_t micros = (later - earlier).count();
  // Exact: the quotient takes the smallest scale that holds it.
  return *Decimal::from_int(micros).div(Decimal::from_int(1000000));
}

Duration readable_duration(const Decimal& seconds, bool in_days) {
  auto in = [&](const TimeUnit& u) { return *seconds.div(Decimal::from_int(u.seconds)); };
  if (in_days) return {in(kUnits[0]), kUnits[0].name};
  const Decimal one = Decimal::from_int(1), two = Decimal::from_int(2);
  for (const TimeUnit& u : kUnits) {
    const Decimal n = in(u);
    const Decimal size = n.abs();
    // 5400 s is first 1.5 hr, which is rejected (one decimal, but below 2), then 90 min, which is
    // whole and taken; 9000 s is taken at the hour as 2.5 hr.
    if ((!n.has_fraction() && size >= one) || (n.scale() <= 1 && size >= two)) return {n, u.name};
  }
  // For spans no unit states neatly, the largest unit worth at least one is used, for example 8244
  // s as 2.29 hr.
  for (const TimeUnit& u : kUnits) {
    const Decimal n = in(u);
    if (n.abs() >= one) return {n, u.name};
  }
  // Spans under one second stay in seconds, exactly as given.
  return {seconds, "sec"};
}

Duration difference(model::NaiveDateTime later, model::NaiveDateTime earlier) {
  // Only a span between two midnights is forced into days.
  return readable_duration(seconds_between(later, earlier), at_midnight(later) && at_midnight(earlier));
}

}  // namespace ravix::date
