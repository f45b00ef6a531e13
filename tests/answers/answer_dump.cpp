// Every answer the calculator gives to the benchmark corpus and to the
// end-to-end tables' expressions, as one JSON object per line: the printed
// text, the kind, the exact value and unit, the error with its reason and
// the highlight segments. Written once into answers.jsonl, it holds a change
// of the core's inside to "no answer moves":
//   answer_dump INPUTS > answers.jsonl       (write the reference)
//   answer_dump INPUTS answers.jsonl          (compare; lists each difference)
// The clock is pinned through the calculator's configuration to the
// instant the test's faketime stops the machine's at (2024-06-15 12:00 UTC,
// TZ=UTC), so that both hold.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "corpus.h"
#include "ravix/calculator.h"

namespace {

using nlohmann::json;

json answer_of(const std::string& line, const ravix::LineResult& r) {
  json segments = json::array();
  for (const auto& s : r.segments) segments.push_back({s.text, s.kind});
  json out = {{"in", line}, {"out", r.result ? *r.result : std::string("error")},
              {"kind", ravix::value_kind_name(r.kind)}, {"segments", segments}};
  if (r.error) {
    out["error"] = ravix::error_kind_name(r.error->kind);
    out["reason"] = r.error->message();
  }
  if (r.exact) out["exact"] = *r.exact;
  if (r.unit) out["unit"] = *r.unit;
  if (r.unit_display) out["unit_display"] = *r.unit_display;
  if (r.fraction) out["fraction"] = *r.fraction;
  if (r.local_time) out["local_time"] = *r.local_time;
  if (r.zone) out["zone"] = *r.zone;
  return out;
}

std::vector<std::string> lines_of(const std::string& text) {
  return ravix::bench::lines_of(text);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: answer_dump INPUTS.jsonl [REFERENCE.jsonl]\n");
    return 2;
  }
  ravix::CalcConfig config;
  config.pinned_instant = int64_t{1718452800} * 1000000;
  ravix::Calculator calc(config);
  calc.apply_rates(ravix::bench::kBenchRates);

  // Each entry computed alone (its lines share variables, as a document's
  // do), at the default precision and at 6 places.
  std::vector<std::string> entries;
  for (const auto& e : ravix::bench::kCorpus) entries.emplace_back(e.text);
  std::ifstream in(argv[1]);
  for (std::string l; std::getline(in, l);)
    if (!l.empty()) entries.push_back(json::parse(l).get<std::string>());

  std::vector<std::string> answers;
  std::vector<std::string> all_lines;
  for (std::optional<uint32_t> precision : {std::optional<uint32_t>(), std::optional<uint32_t>(6)}) {
    for (const std::string& e : entries) {
      std::vector<std::string> lines = lines_of(e);
      std::vector<ravix::LineResult> results = calc.compute({lines, precision});
      for (size_t i = 0; i < lines.size(); ++i) {
        json a = answer_of(lines[i], results[i]);
        if (precision) a["precision"] = *precision;
        answers.push_back(a.dump(-1, ' ', false, json::error_handler_t::replace));
      }
      if (!precision) all_lines.insert(all_lines.end(), lines.begin(), lines.end());
    }
  }
  // Everything once more as one document: variables, sums and averages
  // carry from line to line.
  std::vector<ravix::LineResult> results = calc.compute({all_lines, std::nullopt});
  for (size_t i = 0; i < all_lines.size(); ++i) {
    json a = answer_of(all_lines[i], results[i]);
    a["document"] = true;
    answers.push_back(a.dump(-1, ' ', false, json::error_handler_t::replace));
  }

  if (argc < 3) {
    for (const std::string& a : answers) std::cout << a << '\n';
    return 0;
  }
  std::ifstream ref(argv[2]);
  std::vector<std::string> expected;
  for (std::string l; std::getline(ref, l);) expected.push_back(l);
  size_t differ = 0;
  for (size_t i = 0; i < std::max(answers.size(), expected.size()); ++i) {
    const std::string now = i < answers.size() ? answers[i] : "(none)";
    const std::string before = i < expected.size() ? expected[i] : "(none)";
    if (now == before) continue;
    if (++differ <= 50) std::cout << "answer " << i + 1 << " was\n  " << before << "\nis now\n  " << now << '\n';
  }
  std::cout << answers.size() << " answers, " << differ << " differ\n";
  return differ == 0 ? 0 : 1;
}
