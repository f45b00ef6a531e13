#include "json_writer.h"

#include <nlohmann/json.hpp>

#include <string>

namespace ravix::cli {

namespace {

nlohmann::ordered_json optional_text(const std::optional<std::string>& text) {
  return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
}

}  // namespace

std::string json_line(size_t number, std::string_view input, const LineResult& result, std::string_view text,
                      bool failed) {
  nlohmann::ordered_json line = {
      {"version", kJsonVersion},
      {"line", number},
      {"input", input},
      {"text", text},
      {"value", optional_text(result.exact)},
      {"epoch", nullptr},
      {"fraction", optional_text(result.fraction)},
      {"unit", nullptr},
      {"kind", value_kind_name(result.kind)},
      {"error", nullptr},
      {"segments", nlohmann::ordered_json::array()},
  };
  // A date-time is an instant: ISO 8601 with its offset, and Unix seconds.
  if (result.kind == ValueKind::DateTime) {
    if (std::optional<Instant> at = instant_of(result)) {
      line["value"] = at->iso;
      line["epoch"] = at->epoch;
    }
  }
  if (result.unit) line["unit"] = {{"name", *result.unit}, {"display", optional_text(result.unit_display)}};
  if (failed && result.error)
    line["error"] = {{"kind", error_kind_name(result.error->kind)}, {"message", result.error->message()}};
  for (const HighlightSegment& s : result.segments) line["segments"].push_back({{"text", s.text}, {"kind", s.kind}});
  // Input that is not UTF-8 is written with replacement characters instead
  // of failing the whole line.
  std::string out = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  // U+2028 and U+2029 are valid in JSON strings but end a line for
  // JavaScript and for some line readers: escaped, a JSON line stays one
  // line everywhere. They can only stand inside strings.
  for (size_t at = 0; (at = out.find("\xe2\x80", at)) != std::string::npos;) {
    const char last = out.size() > at + 2 ? out[at + 2] : '\0';
    if (last == '\xa8' || last == '\xa9') {
      out.replace(at, 3, last == '\xa8' ? "\\u2028" : "\\u2029");
      at += 6;
    } else {
      at += 2;
    }
  }
  return out;
}

}  // namespace ravix::cli
