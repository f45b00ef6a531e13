#include "ravix/calculator.h"

#include <algorithm>
#include <array>

#include "calc/assembly.h"
#include "calc/calculator_impl.h"
#include "calc/line_diagnosis.h"
#include "calc/vocabulary_listing.h"
#include "currency/currency_units.h"
#include "model/extraction_priority.h"
#include "pipeline/list_evaluator.h"
#include "log/log.h"
#include "tz/zone_catalog.h"

namespace ravix {

std::string CalcConfig::debug_string() const {
  return std::string("CalcConfig { locale_path: ") + (locale_path ? "Some(\"" + *locale_path + "\")" : "None") +
         (locale_text ? ", locale_text: Some(" + std::to_string(locale_text->size()) + " bytes)" : "") + " }";
}

Calculator::Calculator(const CalcConfig& config) : impl_(std::make_unique<Impl>()) {
  log::debug("ravix::calc", [&] { return "Initialize calc with config: " + config.debug_string(); });
  calc::assemble(config, *impl_);
}

Calculator::~Calculator() = default;

std::vector<LineResult> Calculator::compute(const ComputeRequest& request) const {
  // A session, so that a request's lines and a session's lines are computed
  // by the same code and share their variables the same way.
  std::unique_ptr<Session> session = open_session(request.precision);
  std::vector<LineResult> results;
  results.reserve(request.lines.size());
  for (const std::string& line : request.lines) results.push_back(session->compute(line));
  return results;
}

struct Calculator::Session::State {
  State(const Impl& impl, uint32_t precision)
      : impl(&impl),
        ctx(impl.evaluation, &impl.constants, &impl.rates),
        precision(precision) {}
  const Impl* impl;
  pipeline::EvalContext ctx;
  uint32_t precision;
};

Calculator::Session::Session(std::unique_ptr<State> state) : state_(std::move(state)) {}
Calculator::Session::~Session() = default;

std::unique_ptr<Calculator::Session> Calculator::open_session(std::optional<uint32_t> precision) const {
  return std::unique_ptr<Session>(new Session(std::make_unique<Session::State>(*impl_, precision.value_or(2))));
}

LineResult Calculator::Session::compute(const std::string& line) {
  State& s = *state_;
  return s.impl->compute_line(line, s.precision, s.ctx);
}

void Calculator::Session::set_cancel_flag(const std::atomic<bool>* flag) { state_->ctx.set_cancel_flag(flag); }

std::vector<std::string> Calculator::Session::variable_names() const {
  std::vector<std::string> names = state_->ctx.var_names();
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

std::vector<std::string> Calculator::vocabulary() const {
  std::vector<std::string> words;
  auto add = [&](std::string_view phrase, auto&&...) {
    if (!phrase.empty() && phrase.find(' ') == std::string_view::npos) words.emplace_back(phrase);
  };
  impl_->registries->units->detector().for_each(add);
  impl_->registries->functions->words().for_each(add);
  for (std::string_view zone : tz::ZoneCatalog::system().names()) add(zone);
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  return words;
}

std::vector<VocabularyEntry> Calculator::list(VocabularyKind kind) {
  if (kind == VocabularyKind::Currencies && !impl_->unpriced_added) calc::apply_rates(std::vector<currency::Rate>{}, *impl_);
  std::vector<VocabularyEntry> entries = calc::list_vocabulary(*impl_, kind);
  if (kind != VocabularyKind::Units && kind != VocabularyKind::Currencies) return entries;
  // A word the vocabulary holds can still read otherwise in a line (a
  // hyphen splits it, another word outranks it): only what a line reads as
  // the unit is listed. A power reads as the length's power (m2 as m^2).
  std::unique_ptr<Session> session = open_session(std::nullopt);
  for (VocabularyEntry& e : entries) {
    std::erase_if(e.words, [&](const std::string& word) {
      std::optional<std::string> unit = session->compute("1 " + word).unit;
      if (!unit) return true;
      std::erase(*unit, '^');
      return *unit != e.name;
    });
  }
  return entries;
}

std::string_view value_kind_name(ValueKind kind) {
  // Indexed by ValueKind, in the enum's order.
  static constexpr std::array<std::string_view, 7> kNames = {"none",       "number",    "quantity", "money",
                                                             "percentage", "date-time", "other"};
  return kNames[static_cast<size_t>(kind)];
}

void Calculator::apply_rates(std::string_view document) { calc::apply_rates(document, *impl_); }

void Calculator::apply_rates(const std::vector<currency::Rate>& rates) { calc::apply_rates(rates, *impl_); }

bool Calculator::mentions_currency(std::string_view line) const {
  std::call_once(impl_->currency_mention_once, [this] {
    impl_->currency_mention = std::make_unique<currency::CurrencyMention>(*impl_->registries->localizer);
  });
  return impl_->currency_mention->in(line);
}

namespace {

// The line's text cut as the merged text of the whole list would be (the
// union of the elements' ranges, with their sub-ranges in list order), read
// off the elements themselves: merging first would copy every sub-range.
std::vector<HighlightSegment> segments_of(const model::ElementList& list) {
  std::vector<HighlightSegment> segments;
  if (list.empty()) return segments;
  const std::string_view text = list[0].attr_text.range().text;
  size_t start = 0, end = 0, attrs = 0;
  for (const model::Element& e : list) {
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
  for (const model::Element& e : list) {
    for (const model::TextAttr& a : e.attr_text.attrs()) {
      if (pos < a.start) segments.push_back({std::string(text.substr(pos, a.start - pos)), ""});
      segments.push_back({std::string(text.substr(a.start, a.len)), std::string(model::kind_name(a.kind))});
      pos = a.start + a.len;
    }
  }
  if (pos < end) segments.push_back({std::string(text.substr(pos, end - pos)), ""});
  return segments;
}

}  // namespace

LineResult Calculator::Impl::compute_line(const std::string& line, uint32_t precision,
                                          pipeline::EvalContext& ctx) const {
  log::debug("ravix::calc", [&] { return "======= compute_line: " + line + " ======="; });
  ctx.reset_work();
  model::ElementList list;
  list.push(model::Element::from_text(line));
  if (auto extracted = extraction.eval(list, ctx)) list = std::move(*extracted);
  log::debug("ravix::calc", [&] { return "==== Parsed element list: " + list.to_string() + " ===="; });
  // Kept (shared, not copied) to say why the line failed, should it.
  const model::ElementList extracted = list;
  if (pipeline::has_error(list)) {
    // A literal that cannot be held: no part of the line is worth computing.
    const text::Substr whole = list.attr_text_of(0, list.size())->range();
    model::ElementList failed;
    failed.push(model::Element{pipeline::first_error(list), model::AttrText(whole)});
    list = std::move(failed);
  } else if (auto evaluated = evaluation.eval(list, ctx)) {
    list = std::move(*evaluated);
  }
  if (list.empty()) list.push(model::Element::from_text(line));

  LineResult out;
  out.result = formatter->format(list[0].value, precision);
  out.segments = segments_of(list);
  if (!out.result) {
    // The first failure in the line says why; a line that holds none
    // simply had nothing to compute.
    out.error = LineError{};
    for (const model::Element& e : list)
      if (e.value.is_error()) {
        out.error = LineError{e.value.error_kind(), std::string(e.value.error_detail())};
        break;
      }
    explain(extracted, *out.error);
  }
  describe_value(list[0].value, out);
  if (out.local_time && !out.zone && ctx.zone()) out.zone = *ctx.zone();
  return out;
}

void Calculator::Impl::explain(const model::ElementList& extracted, LineError& error) const {
  if (error.kind == ErrorKind::Unreadable) {
    if (std::optional<LineError> found = calc::diagnose(extracted)) error = std::move(*found);
  }
  switch (error.kind) {
    case ErrorKind::UnknownUnit:
    case ErrorKind::UnknownFunction:
    case ErrorKind::UnknownZone:
    case ErrorKind::NothingToCompute:
      if (error.hint.empty()) error.hint = calc::suggestion(*registries, error.kind, error.detail);
      break;
    default: break;
  }
}

void Calculator::Impl::describe_value(const model::Value& value, LineResult& out) const {
  if (value.empty()) return;  // ValueKind::None
  if (auto number = value.number()) {
    out.exact = number->to_string();
    out.kind = ValueKind::Number;
    auto unit = value.unit();
    if (!unit) return;
    out.unit = std::string(*unit);
    out.kind = ValueKind::Quantity;
    const units::UnitEntry* entry = registries->units->entry(*unit);
    const bool compound = units::CompoundUnit::is_compound_text(*unit);
    if (!entry && !compound) return;
    // The display format without the number's place ("$%@" shows as "$").
    std::string display = entry ? entry->format : registries->unit_arithmetic->display(*unit);
    for (size_t at; (at = display.find("%@")) != std::string::npos;) display.erase(at, 2);
    const size_t first = display.find_first_not_of(' '), last = display.find_last_not_of(' ');
    out.unit_display = first == std::string::npos ? std::string() : display.substr(first, last - first + 1);
    if (entry && entry->priority == model::priority::kCurrency) {
      out.kind = ValueKind::Money;
    } else if (*unit == "%") {
      out.kind = ValueKind::Percentage;
      if (auto f = number->div(Decimal::from_int(100))) out.fraction = f->to_string();
    }
    return;
  }
  const model::DateTime* dt = value.datetime();
  out.kind = dt ? ValueKind::DateTime : ValueKind::Other;
  if (!dt) return;
  out.local_time = dt->naivedt.time_since_epoch().count();
  if (dt->tz) out.zone = std::string(*dt->tz);
}

}  // namespace ravix
