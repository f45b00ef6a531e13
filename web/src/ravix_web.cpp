// The library's interface to JavaScript (web/ravix-api.js wraps it): a
// document's lines in, one JSON object per line out, exactly as
// `ravix-cli --json` writes a document (the command line's own printer does
// the writing); rates, the zone and the vocabulary for completion.
//
// Strings cross as UTF-8; a returned string lives until the next call.

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "answer_printer.h"
#include "output.h"
#include "ravix/calculator.h"

namespace {

ravix::Calculator& calculator() {
  static ravix::Calculator calc{ravix::CalcConfig{}};
  return calc;
}

const char* reply(std::string text) {
  static std::string kept;
  kept = std::move(text);
  return kept.c_str();
}

}  // namespace

extern "C" {

// `request` is {"lines": [...], "precision": n (optional), "first": k
// (optional)}: every line is computed, with the variables and running
// totals of a document, and the answers of lines k on (counted from 0) are
// returned, one JSON object a line. An "error: …" text for a request that
// cannot be read.
EMSCRIPTEN_KEEPALIVE const char* ravix_compute(const char* request) {
  try {
    const nlohmann::json parsed = nlohmann::json::parse(request);
    ravix::ComputeRequest compute;
    compute.lines = parsed.at("lines").get<std::vector<std::string>>();
    if (parsed.contains("precision") && !parsed["precision"].is_null())
      compute.precision = parsed["precision"].get<uint32_t>();
    const size_t first = parsed.value("first", size_t{0});
    const std::vector<ravix::LineResult> results = calculator().compute(compute);

    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* stream = ::open_memstream(&buffer, &size);
    if (!stream) return reply("error: out of memory");
    {
      ravix::cli::Output out(stream, stderr);
      ravix::cli::AnswerPrinter printer(out, ravix::cli::RunKind::Document, /*json=*/true, /*quiet=*/true);
      for (size_t i = first; i < results.size(); ++i) printer.computed(i + 1, compute.lines[i], results[i]);
      out.flush();
    }
    std::fclose(stream);
    std::string text(buffer, size);
    std::free(buffer);
    return reply(std::move(text));
  } catch (const std::exception& e) {
    return reply(std::string("error: ") + e.what());
  }
}

// A rates document (JSON with a "rates" object of code -> units per base
// currency). Returns "" when applied, else why not.
EMSCRIPTEN_KEEPALIVE const char* ravix_set_rates(const char* document) {
  try {
    calculator().apply_rates(document);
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
