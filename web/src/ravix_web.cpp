// The library's interface to JavaScript (web/ravix-api.js wraps it): a
// document's lines in, one JSON object per line out, exactly as
// `ravix-cli --json` writes a document (the command line's own printer does
// the writing); rates, the zone and the vocabulary for completion. The
// browser build runs on one thread: the calls never overlap.
//
// Strings cross as UTF-8; a returned string lives until the next call.

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <string_view>

#include "answer_printer.h"
#include "output.h"
#include "ravix/calculator.h"

namespace {

ravix::Calculator& calculator() {
  static ravix::Calculator calc{ravix::CalcConfig{}};
  return calc;
}

bool rates_applied = false;

// The lines and answers of the previous compute call.
std::vector<std::string> previous_lines;
std::vector<ravix::LineResult> previous;

bool same(const ravix::LineResult& a, const ravix::LineResult& b) {
  return a.result == b.result && a.segments == b.segments && a.error == b.error && a.kind == b.kind &&
         a.exact == b.exact && a.unit == b.unit && a.unit_display == b.unit_display && a.fraction == b.fraction &&
         a.local_time == b.local_time && a.zone == b.zone;
}

const char* reply(std::string text) {
  static std::string kept;
  kept = std::move(text);
  return kept.c_str();
}

}  // namespace

extern "C" {

// The lines of `document` (separated by line breaks) are all computed, with
// the variables and running totals of a document, and the answers of lines
// `first` on (counted from 0) are returned, one JSON object a line. A line
// whose input and answer are those the previous call gave at the same
// place is an empty line instead: the caller has its object already, and
// writing and reading a thousand unchanged objects would cost more than
// computing them. `precision` < 0: the default.
EMSCRIPTEN_KEEPALIVE const char* ravix_compute(const char* document, int first, int precision) {
  ravix::ComputeRequest compute;
  for (std::string_view rest = document;;) {
    const size_t end = rest.find('\n');
    compute.lines.emplace_back(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  if (precision >= 0) compute.precision = static_cast<uint32_t>(precision);
  // Without rates, currencies are still currencies, as on the command line
  // with downloads off: converting one says there are no rates instead of
  // printing the amount as it stood.
  if (!rates_applied) {
    for (const std::string& line : compute.lines) {
      if (!calculator().mentions_currency(line)) continue;
      calculator().apply_rates(std::string_view(R"({"rates":{}})"));
      rates_applied = true;
      break;
    }
  }
  std::vector<ravix::LineResult> results = calculator().compute(compute);

  char* buffer = nullptr;
  size_t size = 0;
  std::FILE* stream = ::open_memstream(&buffer, &size);
  if (!stream) return reply("error: out of memory");
  {
    ravix::cli::Output out(stream, stderr);
    ravix::cli::AnswerPrinter printer(out, ravix::cli::RunKind::Document, /*json=*/true, /*quiet=*/true);
    for (size_t i = static_cast<size_t>(std::max(first, 0)); i < results.size(); ++i) {
      if (i < previous.size() && previous_lines[i] == compute.lines[i] && same(previous[i], results[i])) {
        out.answer("\n");
        continue;
      }
      printer.computed(i + 1, compute.lines[i], results[i]);
    }
    out.flush();
  }
  std::fclose(stream);
  std::string text(buffer, size);
  std::free(buffer);
  // A line above `first` whose answer changed was not written: the caller
  // does not have it, and the next call must write it.
  for (size_t i = 0; i < std::min(results.size(), static_cast<size_t>(std::max(first, 0))); ++i)
    if (i >= previous.size() || previous_lines[i] != compute.lines[i] || !same(previous[i], results[i]))
      compute.lines[i] = "\n";  // never a line
  previous_lines = std::move(compute.lines);
  previous = std::move(results);
  return reply(std::move(text));
}

// Forgets the answers of the previous call: the next one writes every line.
EMSCRIPTEN_KEEPALIVE void ravix_forget() {
  previous_lines.clear();
  previous.clear();
}

// A rates document (JSON with a "rates" object of code -> units per base
// currency). Returns "" when applied, else why not.
EMSCRIPTEN_KEEPALIVE const char* ravix_set_rates(const char* document) {
  try {
    calculator().apply_rates(std::string_view(document));
    rates_applied = true;
    return reply("");
  } catch (const std::exception& e) {
    return reply(e.what());
  }
}

// The zone lines are computed in ("" for the browser's, which the page
// passes in anyway): the machine zone of the native build.
EMSCRIPTEN_KEEPALIVE void ravix_set_zone(const char* zone) {
  if (*zone)
    ::setenv("TZ", zone, 1);
  else
    ::unsetenv("TZ");
}

// The words for completion, as a JSON array.
EMSCRIPTEN_KEEPALIVE const char* ravix_vocabulary() { return reply(nlohmann::json(calculator().vocabulary()).dump()); }

}  // extern "C"
