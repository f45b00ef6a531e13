#include "ravix/calculator.h"

#include "calc/assembly.h"
#include "calc/calculator_impl.h"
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
  eval::EvalContext ctx(impl_->evaluation, &impl_->global_store);
  const uint32_t precision = request.precision.value_or(2);
  std::vector<LineResult> results;
  results.reserve(request.lines.size());
  for (const std::string& line : request.lines) results.push_back(impl_->compute_line(line, precision, ctx));
  return results;
}

void Calculator::apply_rates(std::string_view document) { calc::apply_rates(document, *impl_); }

namespace {

std::vector<HighlightSegment> segments_of(const text::AttrText& merged) {
  std::vector<HighlightSegment> segments;
  segments.reserve(2 * merged.attrs().size() + 1);  // a gap before each part, one after the last
  const text::Substr& range = merged.range();
  size_t pos = range.start;
  for (const text::TextAttr& a : merged.attrs()) {
    if (pos < a.start) segments.push_back({std::string(range.text.substr(pos, a.start - pos)), ""});
    segments.push_back({std::string(range.text.substr(a.start, a.len)), std::string(text::kind_name(a.kind))});
    pos = a.start + a.len;
  }
  if (pos < range.end()) segments.push_back({std::string(range.text.substr(pos, range.end() - pos)), ""});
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
  if (auto evaluated = evaluation.eval(list, ctx)) list = std::move(*evaluated);
  if (list.empty()) list.push(text::Element::from_text(line));

  LineResult out;
  out.result = formatter->format(list[0].value, precision);
  if (auto merged = list.attr_text_of(0, list.size())) out.segments = segments_of(*merged);
  return out;
}

}  // namespace ravix
