#include "ravix/calculator.h"

#include <algorithm>

#include "calc/assembly.h"
#include "calc/calculator_impl.h"
#include "eval/list_eval.h"
#include "log/log.h"

namespace ravix {

std::string CalcConfig::debug_string() const {
  return std::string("CalcConfig { locale_path: ") + (locale_path ? "Some(\"" + *locale_path + "\")" : "None") +
         " }";
}

Calculator::Calculator(const CalcConfig& config) : impl_(std::make_unique<Impl>()) {
  log::debug("ravix::calc", [&] { return "Initialize calc with config: " + config.debug_string(); });
  calc::assemble(config, *impl_);
}

Calculator::~Calculator() = default;

std::vector<LineResult> Calculator::compute(const ComputeRequest& request) const {
  eval::EvalContext ctx(impl_->evaluation, impl_->global_store, impl_->global_summary);
  const uint32_t precision = request.precision.value_or(2);
  std::vector<LineResult> results;
  results.reserve(request.lines.size());
  for (const std::string& line : request.lines) results.push_back(impl_->compute_line(line, precision, ctx));
  return results;
}

void Calculator::apply_rates(std::string_view document) { calc::apply_rates(document, *impl_); }

namespace {

// The line's text cut as the merged text of the whole list would be (the
// union of the elements' ranges, with their sub-ranges in list order), read
// off the elements themselves: merging first would copy every sub-range.
std::vector<HighlightSegment> segments_of(const text::ElementList& list) {
  std::vector<HighlightSegment> segments;
  if (list.empty()) return segments;
  const std::string_view text = list[0].attr_text.range().text;
  size_t start = 0, end = 0, attrs = 0;
  for (const text::Element& e : list) {
    const text::Substr& r = e.attr_text.range();
    attrs += e.attr_text.attrs().size();
    if (r.len == 0) continue;  // an empty range never widens the union
    if (end == start) {
      start = r.start, end = r.end();
    } else {
      start = std::min(start, r.start), end = std::max(end, r.end());
    }
  }
  segments.reserve(2 * attrs + 1);  // a gap before each part, one after the last
  size_t pos = start;
  for (const text::Element& e : list) {
    for (const text::TextAttr& a : e.attr_text.attrs()) {
      if (pos < a.start) segments.push_back({std::string(text.substr(pos, a.start - pos)), ""});
      segments.push_back({std::string(text.substr(a.start, a.len)), std::string(text::kind_name(a.kind))});
      pos = a.start + a.len;
    }
  }
  if (pos < end) segments.push_back({std::string(text.substr(pos, end - pos)), ""});
  return segments;
}

}  // namespace

LineResult Calculator::Impl::compute_line(const std::string& line, uint32_t precision,
                                          eval::EvalContext& ctx) const {
  log::debug("ravix::calc", [&] { return "======= compute_line: " + line + " ======="; });
  ctx.reset_work();
  text::ElementList list;
  list.push(text::Element::from_text(line));
  if (auto extracted = extraction.eval(list, ctx)) list = std::move(*extracted);
  log::debug("ravix::calc", [&] { return "==== Parsed element list: " + list.to_string() + " ===="; });
  if (eval::has_error(list)) {
    // A literal that cannot be held: no part of the line is worth computing.
    const text::Substr whole = list.attr_text_of(0, list.size())->range();
    text::ElementList failed;
    failed.push(text::Element{eval::first_error(list), text::AttrText(whole)});
    list = std::move(failed);
  } else if (auto evaluated = evaluation.eval(list, ctx)) {
    list = std::move(*evaluated);
  }
  if (list.empty()) list.push(text::Element::from_text(line));

  LineResult out;
  out.result = formatter->format(list[0].value, precision);
  out.segments = segments_of(list);
  if (!out.result) {
    // The first failure in the line says why; a line that holds none
    // simply had nothing to compute.
    out.error = LineError{};
    for (const text::Element& e : list)
      if (e.value.is_error()) {
        out.error = LineError{e.value.error_kind(), std::string(e.value.error_detail())};
        break;
      }
  }
  return out;
}

}  // namespace ravix
