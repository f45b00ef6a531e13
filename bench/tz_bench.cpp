// What the time-zone support costs a process: the zone list that every
// calculator reads at start-up, the zone words built on the first line with a
// capital letter, a line that needs neither, and the date library's own
// database scan that only a conversion pays for.

#include <benchmark/benchmark.h>

#include <date/tz.h>

#include "extract/zone_extractor.h"
#include "pipeline/eval_context.h"
#include "pipeline/list_evaluator.h"
#include "tz/zone_catalog.h"

namespace {

using ravix::extract::ZoneExtractor;
using ravix::tz::ZoneCatalog;

ravix::model::ElementList whole_line(std::string_view line) {
  ravix::model::ElementList list;
  list.push(ravix::model::Element::from_text(line));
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
    ZoneExtractor extractor(ZoneCatalog::system());
    benchmark::DoNotOptimize(extractor.words().size());
  }
}
BENCHMARK(BM_ZoneWordsBuild)->Unit(benchmark::kMicrosecond);

void extract(benchmark::State& state, std::string_view line) {
  const ZoneExtractor extractor(ZoneCatalog::system());
  ravix::pipeline::ListEvaluator none;
  ravix::pipeline::EvalContext ctx(none);
  const ravix::model::ElementList list = whole_line(line);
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
