// The current time in other forms, with the clock and the zone pinned as a
// host pins them: never the machine's clock.

#include <gtest/gtest.h>

#include <string>

#include "calc/assembly.h"
#include "calc/calculator_impl.h"

namespace ravix {
namespace {

TEST(ClockCalcTest, NowAsUnixTimeAndInOtherZones) {
  Calculator::Impl impl;
  calc::assemble(CalcConfig{}, impl);
  pipeline::EvalContext ctx(impl.evaluation, &impl.constants, &impl.rates);
  // 2024-03-15 09:00 in Tokyo is midnight UTC: 1710460800.
  ctx.set_clock(model::DateTime{::date::local_days{::date::year{2024} / 3 / 15} + std::chrono::hours{9}, std::nullopt});
  ctx.set_zone("Asia/Tokyo");
  struct Case {
    const char* line;
    const char* printed;
  };
  const Case cases[] = {
      {"now in unix", "1710460800"},
      {"now as timestamp", "1710460800"},
      {"now to epoch", "1710460800"},
      {"now + 1 h in unix", "1710464400"},
      // A time of day at midnight keeps its time (it printed the date alone).
      {"now in UTC", "2024-03-15 00:00:00"},
      {"now in EST", "2024-03-14 19:00:00"},
      {"now as date", "2024-03-15 09:00:00"},
  };
  for (const Case& c : cases) {
    const LineResult r = impl.compute_line(c.line, 2, ctx);
    EXPECT_EQ(r.result.value_or("error"), c.printed) << c.line;
  }
}

}  // namespace
}  // namespace ravix
