#include "ravix/calculator.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <exception>
#include <new>
#include <string>

#include "calc/assembly.h"
#include "calc/calculator_impl.h"
#include "calc/line_diagnosis.h"
#include "calc/vocabulary_listing.h"
#include "currency/currency_units.h"
#include "model/extraction_priority.h"
#include "model/line_names.h"
#include "pipeline/list_evaluator.h"
#include "log/log.h"
#include "tz/machine_zone.h"
#include "tz/zone_catalog.h"
#include "units/percent.h"
#include "units/unit_table.h"

namespace ravix {

namespace {

// Bytes of the line that may become part of a token.
size_t work_of(std::string_view line) {
  size_t n = 0;
  for (char c : line) n += !(c == ' ' || (c >= '\t' && c <= '\r'));
  return n;
}

// Whether the line is past the work limit: a line no longer than the limit
// cannot be, so only a long one is counted.
bool over_work_limit(std::string_view line) {
  return line.size() > Calculator::kMaxLineWork && work_of(line) > Calculator::kMaxLineWork;
}

}  // namespace

std::string CalcConfig::debug_string() const {
  return std::string("CalcConfig { locale_path: ") + (locale_path ? "Some(\"" + *locale_path + "\")" : "None") +
         (locale_text ? ", locale_text: Some(" + std::to_string(locale_text->size()) + " bytes)" : "") +
         (pinned_instant ? ", pinned_instant: " + std::to_string(*pinned_instant) : "") +
         (pinned_zone ? ", pinned_zone: \"" + *pinned_zone + "\"" : "") + " }";
}

namespace {

// The wall-clock time of `instant` (microseconds since the epoch) in the
// zone, or in the machine's; UTC's when neither has rules to read it by.
model::NaiveDateTime wall_clock(int64_t instant, const std::optional<std::string>& zone) {
  const ::date::sys_time<std::chrono::microseconds> at{std::chrono::microseconds{instant}};
  const std::optional<tz::ZoneRules> rules = zone ? tz::ZoneCatalog::locate(*zone) : tz::machine_zone(tz::ZoneCatalog::system());
  if (rules) {
    if (std::optional<model::NaiveDateTime> local = rules->to_local(at)) return *local;
  }
  log::error("ravix::calc", [&] { return "no zone rules to read the pinned instant by: it is read in UTC"; });
  return model::NaiveDateTime{at.time_since_epoch()};
}

}  // namespace

Calculator::Calculator(const CalcConfig& config) : impl_(std::make_unique<Impl>()) {
  log::debug("ravix::calc", [&] { return "Initialize calc with config: " + config.debug_string(); });
  calc::assemble(config, *impl_);
  if (config.pinned_zone) {
    if (tz::ZoneCatalog::locate(*config.pinned_zone)) {
      impl_->pinned_zone = config.pinned_zone;
    } else {
      log::error("ravix::calc", [&] { return "pinned zone " + *config.pinned_zone + " is unknown: the machine's is used"; });
    }
  }
  if (config.pinned_instant)
    impl_->pinned_clock = model::DateTime{wall_clock(*config.pinned_instant, impl_->pinned_zone), std::nullopt, true};
}

Calculator::~Calculator() = default;


struct Calculator::Session::State {
  State(const Impl& impl, uint32_t precision, bool details)
      : impl(&impl),
        ctx(impl.evaluation, &impl.constants, &impl.rates),
        precision(precision),
        details(details) {
    ctx.set_clock(impl.pinned_clock);
    ctx.set_zone(impl.pinned_zone);
  }
  const Impl* impl;
  pipeline::EvalContext ctx;
  uint32_t precision;
  bool details;  // ComputeRequest::details
  // The unknown words the lines brought (line_names.h), and how many of
  // them the variables held at the last look.
  model::NameArena words;
  size_t words_held = 0;
  // The records of the units the lines made that the catalogue does not
  // know (units/unit_table.h), and how many the variables held at the last
  // look.
  units::MadeUnits units;
  size_t units_held = 0;

  // Frees the words no variable holds any more (an error kept in a
  // variable, as the previous line's value is, still says what it is
  // about). Looking costs a pass over the variables, so it waits until the
  // arena has grown: a session keeps at most a few dozen words beyond those
  // its variables hold.
  // The same for the records of units no catalogue holds (compounds).
  void forget_units() noexcept {
    if (units.size() < 2 * units_held + 64) return;
    try {
      std::vector<const units::UnitRecord*> held;
      ctx.variables().for_each_name([&](std::string_view name) {
        const model::Value v = ctx.get_var(name);
        if (const units::UnitRecord* r = v.unit_handle().record()) held.push_back(r);
        if (const units::UnitRecord* r = v.shown_unit_handle().record()) held.push_back(r);
      });
      std::sort(held.begin(), held.end());
      units.keep_only([&](const units::UnitRecord* r) { return std::binary_search(held.begin(), held.end(), r); });
      units_held = units.size();
    } catch (const std::bad_alloc&) {
      // As with the words below: the records stay until the next look.
    }
  }

  void forget_words() noexcept {
    forget_units();
    if (words.size() < 2 * words_held + 64) return;
    try {
      std::vector<const char*> held;
      ctx.variables().for_each_name([&](std::string_view name) {
        const model::Value v = ctx.get_var(name);
        if (v.is_error() && !v.error_detail().empty()) held.push_back(v.error_detail().data());
      });
      words.keep_only(
          [&](std::string_view word) { return std::find(held.begin(), held.end(), word.data()) != held.end(); });
      words_held = words.size();
    } catch (const std::bad_alloc&) {
      // Nothing failed: without memory to look, the words stay until the
      // next line looks (logging would need memory too).
    }
  }

  // Into `out`, an empty result where the caller keeps it.
  void compute(const std::string& line, LineResult& out) {
    // Left in this order: the arena is closed, then swept.
    struct Sweep {
      State& s;
      ~Sweep() {
        // Most lines leave both below the size that starts a look: that is
        // tested here, without a call.
        if (s.units.size() >= 2 * s.units_held + 64 || s.words.size() >= 2 * s.words_held + 64) s.forget_words();
      }
    } sweep{*this};
    const model::NameArena::Open open(words);
    const units::UnitTable::Open open_units(*impl->registries->unit_table, units);
    impl->compute_line(line, precision, ctx, out, details);
  }
};

std::vector<LineResult> Calculator::compute(const ComputeRequest& request) const {
  // A session's state, so that a request's lines and a session's lines are
  // computed by the same code and share their variables the same way; kept
  // here rather than on the heap, as a request is computed at once.
  Session::State state(*impl_, request.precision.value_or(2), request.details);
  std::vector<LineResult> results;
  results.reserve(request.lines.size());
  for (const std::string& line : request.lines) state.compute(line, results.emplace_back());
  return results;
}

Calculator::Session::Session(std::unique_ptr<State> state) : state_(std::move(state)) {}
Calculator::Session::~Session() = default;

std::unique_ptr<Calculator::Session> Calculator::open_session(std::optional<uint32_t> precision, bool details) const {
  return std::unique_ptr<Session>(new Session(std::make_unique<Session::State>(*impl_, precision.value_or(2), details)));
}

LineResult Calculator::Session::compute(const std::string& line) {
  LineResult out;
  compute(line, out);
  return out;
}

void Calculator::Session::compute(const std::string& line, LineResult& out) { state_->compute(line, out); }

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

bool is_comment(std::string_view line) {
  // Asked of every line: the blanks are skipped by hand, most lines have none.
  size_t first = 0;
  while (first < line.size() && (line[first] == ' ' || line[first] == '\t')) ++first;
  if (first == line.size()) return false;
  line.remove_prefix(first);
  return line.starts_with('#') || line.starts_with("//");
}

std::string_view value_kind_name(ValueKind kind) {
  // Indexed by ValueKind, in the enum's order.
  static constexpr std::array<std::string_view, 8> kNames = {"none",       "number",    "quantity", "money",
                                                             "percentage", "date-time", "other",    "comment"};
  return kNames[static_cast<size_t>(kind)];
}

void Calculator::apply_rates(std::string_view document) { calc::apply_rates(document, *impl_); }

void Calculator::apply_rates(const std::vector<currency::Rate>& rates) { calc::apply_rates(rates, *impl_); }

bool Calculator::mentions_currency(std::string_view line) const {
  // A comment or a line past the work limit is not computed: no rates are
  // worth waiting for, and searching the long one costs what computing it
  // would.
  if (is_comment(line) || over_work_limit(line)) return false;
  if (const currency::CurrencyMention* made = impl_->currency_mention_made.load(std::memory_order_acquire))
    return made->in(line);
  if (!impl_->currency_mention_asked.exchange(true, std::memory_order_relaxed))
    return currency::CurrencyMention::in_vocabulary(*impl_->registries->localizer, line);
  std::call_once(impl_->currency_mention_once, [this] {
    impl_->currency_mention = std::make_unique<currency::CurrencyMention>(*impl_->registries->localizer);
    impl_->currency_mention_made.store(impl_->currency_mention.get(), std::memory_order_release);
  });
  return impl_->currency_mention->in(line);
}

namespace {

// The whole line cut into pieces: the typed sub-ranges of the elements in
// list order, and plain pieces between and around them. The elements' own
// ranges need not cover the line (a stage may leave out a control byte it
// did not read), so the gaps are taken from the line itself; a sub-range
// that reaches back over a piece already given is cut to what is new.
std::vector<HighlightSegment> segments_of(std::string_view line, const model::ElementList& list) {
  std::vector<HighlightSegment> segments;
  size_t attrs = 0;
  for (const model::Element& e : list) attrs += e.attr_text.attrs().size();
  segments.reserve(2 * attrs + 1);  // a gap before each part, one after the last
  size_t pos = 0;
  for (const model::Element& e : list) {
    for (const model::TextAttr& a : e.attr_text.attrs()) {
      const size_t end = std::min(size_t{a.start} + a.len, line.size());
      if (end <= pos) continue;
      if (pos < a.start) segments.push_back({std::string(line.substr(pos, a.start - pos)), ""});
      const size_t from = std::max(pos, size_t{a.start});
      segments.push_back({std::string(line.substr(from, end - from)), std::string(model::kind_name(a.kind))});
      pos = end;
    }
  }
  if (pos < line.size()) segments.push_back({std::string(line.substr(pos)), ""});
  return segments;
}

// A line that was not computed: `error` with its reason, with `details` the
// whole line one plain piece.
LineResult refused(const std::string& line, LineError error, bool details) {
  LineResult out;
  out.kind = ValueKind::Other;
  out.error = std::move(error);
  // Under memory pressure the copy may fail too; the answer matters more
  // than its highlighting.
  try {
    if (details && !line.empty()) out.segments.push_back({line, ""});
  } catch (const std::bad_alloc&) {
    out.segments.clear();
  }
  return out;
}

}  // namespace

LineResult Calculator::Impl::compute_line(const std::string& line, uint32_t precision,
                                          pipeline::EvalContext& ctx) const {
  LineResult out;
  compute_line(line, precision, ctx, out);
  return out;
}

void Calculator::Impl::compute_line(const std::string& line, uint32_t precision, pipeline::EvalContext& ctx,
                                    LineResult& out, bool details) const {
  if (is_comment(line)) {
    out.kind = ValueKind::Comment;
    return;
  }
  // A refusal is made before anything is written to `out`; a failure part
  // of the way replaces whatever was.
  auto refuse = [&](LineError error) { out = refused(line, std::move(error), details); };
  if (over_work_limit(line))
    return refuse(LineError{ErrorKind::TooMuchWork, "(over " + std::to_string(kMaxLineWork) + " bytes other than blanks)"});
  // Blanks are no work, but positions in a line are held in 32 bits.
  if (line.size() > model::kMaxLineBytes)
    return refuse(LineError{ErrorKind::TooMuchWork, "(over " + std::to_string(model::kMaxLineBytes) + " bytes)"});
  // A failure inside the pipelines fails this line only: the next line
  // starts at the nesting level this one started at, however the line
  // ends, with the variables as far as they were set.
  struct RestoreLevel {
    pipeline::EvalContext& ctx;
    const int64_t level;
    ~RestoreLevel() { ctx.set_eval_level(level); }
  } restore{ctx, ctx.eval_level()};
  try {
    compute_line_unguarded(line, precision, ctx, out, details);
  } catch (const std::bad_alloc&) {
    log::error("ravix::calc", [&] { return "out of memory computing a line of " + std::to_string(line.size()) + " bytes"; });
    refuse(LineError{ErrorKind::OutOfMemory, ""});
  } catch (const std::exception& e) {
    log::error("ravix::calc", [&] { return std::string("computing a line failed: ") + e.what(); });
    refuse(LineError{ErrorKind::InternalFailure, e.what()});
  } catch (...) {
    // Nothing a library of ours throws; still this line's failure alone.
    log::error("ravix::calc", [] { return std::string("computing a line failed: an exception of no known type"); });
    refuse(LineError{ErrorKind::InternalFailure, "an exception of no known type"});
  }
}

void Calculator::Impl::compute_line_unguarded(const std::string& line, uint32_t precision, pipeline::EvalContext& ctx,
                                              LineResult& out, bool details) const {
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

  out.result = formatter->format(list[0].value, precision);
  if (details) out.segments = segments_of(line, list);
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
  describe_value(list[0].value, out, details);
  if (out.local_time && !out.zone && ctx.zone()) out.zone = *ctx.zone();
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

void Calculator::Impl::describe_value(const model::Value& value, LineResult& out, bool details) const {
  if (value.empty()) return;  // ValueKind::None
  if (!value.has_number()) {
    const model::DateTime* dt = value.datetime();
    out.kind = dt ? ValueKind::DateTime : ValueKind::Other;
    if (!dt || !details) return;
    out.local_time = dt->naivedt.time_since_epoch().count();
    if (dt->tz) out.zone = std::string(*dt->tz);
    return;
  }
  const std::optional<std::string_view> unit = value.unit();
  if (!unit) {
    out.kind = ValueKind::Number;
    if (details) out.exact = value.number()->to_string();
    return;
  }
  // A unit without a catalogue entry that is no compound is shown as a
  // quantity without a display.
  const units::UnitEntry* entry = registries->units->entry_of(value.unit_handle());
  const bool compound = !entry && units::CompoundUnit::is_compound_text(*unit);
  const bool shown = entry || compound;
  out.kind = !shown                       ? ValueKind::Quantity
             : entry && entry->currency  ? ValueKind::Money
             : *unit == units::kPercent ? ValueKind::Percentage
                                         : ValueKind::Quantity;
  if (!details) return;
  const Decimal number = *value.number();
  out.exact = number.to_string();
  out.unit = std::string(*unit);
  if (!shown) return;
  // The display format without the number's place ("$%@" shows as "$").
  // Most formats hold no number's place: they are trimmed where they are.
  std::string made;
  if (!entry) made = registries->unit_arithmetic->display_of(value.unit_handle());
  std::string_view display = entry ? std::string_view(entry->format) : std::string_view(made);
  std::string without;
  if (display.find("%@") != std::string_view::npos) {
    without = display;
    for (size_t at; (at = without.find("%@")) != std::string::npos;) without.erase(at, 2);
    display = without;
  }
  const size_t first = display.find_first_not_of(' '), last = display.find_last_not_of(' ');
  out.unit_display.emplace(first == std::string_view::npos ? std::string_view() : display.substr(first, last - first + 1));
  if (out.kind == ValueKind::Percentage) {
    if (auto f = number.div(Decimal::from_int(100))) out.fraction = f->to_string();
  }
}

}  // namespace ravix
