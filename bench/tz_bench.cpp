// What the time-zone support costs a process: the zone list that every
// calculator reads at start-up, the zone words built on the first line with a
// capital letter, a line that needs neither, and the date library's own
// database scan that only a conversion pays for.

#include <benchmark/benchmark.h>

#include <date/tz.h>

#include "eval/eval_context.h"
#include "eval/list_eval.h"
#include "tz/zone_catalog.h"
#include "tz/tz_extractor.h"

namespace {

using ravix::tz::TzExtractor;
using ravix::tz::ZoneCatalog;

ravix::text::ElementList whole_line(std::string_view line) {
  ravix::text::ElementList list;
  list.push(ravix::text::Element::from_text(line));
  return list;
}

void BM_ZoneCatalogLoad(benchmark::State& state) {
  for (auto _ : state) {
    ZoneCatalog zones(ZoneCatalog::system_dir());
    benchmark::DoNotOptimize(zones.names().data());
  }
}
BENCHMARK(BM_ZoneCatalogLoad)->Unit(benchmark::kMicrosecond);

void BM_ZoneWordsBuild(benchmark::State& state) {
  for (auto _ : state) {
    TzExtractor extractor(ZoneCatalog::system());
    benchmark::DoNotOptimize(extractor.words().size());
  }
}
BENCHMARK(BM_ZoneWordsBuild)->Unit(benchmark::kMicrosecond);

void extract(benchmark::State& state, std::string_view line) {
  const TzExtractor extractor(ZoneCatalog::system());
  ravix::eval::ListEval none;
  ravix::eval::EvalContext ctx(none, {});
  const ravix::text::ElementList list = whole_line(line);
  for (auto _ : state) benchmark::DoNotOptimize(extractor.eval(list, ctx));
}

void BM_TzExtractLowerCaseLine(benchmark::State& state) { extract(state, "5 km + 300 m in miles"); }
BENCHMARK(BM_TzExtractLowerCaseLine)->Unit(benchmark::kMicrosecond);

void BM_TzExtractZoneLine(benchmark::State& state) { extract(state, "now in America / Argentina / Buenos_Aires"); }
BENCHMARK(BM_TzExtractZoneLine)->Unit(benchmark::kMicrosecond);

// The library scans the zone directory once per process; only the first
// iteration is that scan, so it runs once.
void BM_LibraryDatabaseFirstUse(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(date::get_tzdb().zones.size());
}
BENCHMARK(BM_LibraryDatabaseFirstUse)->Iterations(1)->Unit(benchmark::kMicrosecond);

}  // namespace
