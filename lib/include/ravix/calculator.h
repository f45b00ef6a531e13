#pragma once
// The calculator: lines of text in, formatted answers and highlight segments out.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ravix/error.h"

namespace ravix {

namespace currency {
struct Rate;
}

struct CalcConfig {
  // A downloaded vocabulary file read in front of the built-in English one.
  std::optional<std::string> locale_path;
  // The same vocabulary as text, used instead of the file when present (the
  // engine holds a download in memory).
  std::optional<std::string> locale_text;

  // The current instant every line reads ("now", "today", a time of day
  // written alone, a date written without its year), in microseconds since
  // 1970-01-01 00:00 UTC. Absent: the machine's clock, read afresh by each
  // line. A host pins it to get the same answers at any time (tests do).
  std::optional<int64_t> pinned_instant;
  // The time zone, an IANA name ("Europe/Berlin"), that the current instant
  // is read in and that date-times written without a zone are in. Absent:
  // the machine's zone. A name the zone database does not give is logged
  // and pins nothing.
  std::optional<std::string> pinned_zone;

  // CalcConfig { locale_path: Some("/tmp/de.strings") }, with
  // ", locale_text: Some(N bytes)", ", pinned_instant: N" and
  // ", pinned_zone: \"NAME\"" before the brace when they are set.
  std::string debug_string() const;
};

struct ComputeRequest {
  std::vector<std::string> lines;      // computed unchanged, in order
  std::optional<uint32_t> precision;   // decimals of the answers; 2 when absent
  // Whether each LineResult is given the details only machine output reads:
  // `segments`, `exact`, `unit`, `unit_display`, `fraction`, `local_time`
  // and `zone`. Without them those stay empty and `result`, `error` and
  // `kind` are the same: what a host that shows only the answers wants, as
  // cutting the line for highlighting and writing the number in full cost
  // a tenth of a line.
  bool details = true;
};

struct HighlightSegment {
  std::string text;
  std::string kind;  // "Number", "Op", "Unit", "Func", "Var", or "" for plain text

  bool operator==(const HighlightSegment&) const = default;
};

// What a line's value is, for machine output.
enum class ValueKind : uint8_t {
  None,        // no value at all: an empty line, or only words the calculator does not know
  Number,
  Quantity,    // a number with a unit
  Money,       // a number with a currency
  Percentage,
  DateTime,
  Other,       // a value without a rendering (a unit alone, an error)
  Comment,     // a comment line (is_comment): not computed, no value, no error
};

// "none", "number", "quantity", "money", "percentage", "date-time", "other",
// "comment".
std::string_view value_kind_name(ValueKind kind);

// The kinds of things a line can name, for listings (ravix-cli --list).
enum class VocabularyKind : uint8_t { Units, Functions, Constants, Currencies, Zones, Words };

// One thing the calculator knows and the words that read as it.
// Whether a line of a document is a comment: its first non-blank
// characters are "#" or "//". A comment is not computed: it leaves the
// variables and the running totals as they were, where a blank line, a
// line without a value, starts the sum afresh.
bool is_comment(std::string_view line);

struct VocabularyEntry {
  std::string name;    // the internal name: "lb", "sqrt", "pi", "USD", "Europe/Berlin", "+"
  std::string symbol;  // how an answer writes it ("lb", "$", "π"); empty when it has none
  // A unit's dimension ("mass"), a function's arguments ("1 argument"), a
  // constant's value, what kind of word it is ("operator", "scale").
  std::string about;
  std::vector<std::string> words;  // every word that reads as it; the name first when it is one

  bool operator==(const VocabularyEntry&) const = default;
};

// `segments` and the fields after `kind` are filled only for a request or
// session that asks for the details (ComputeRequest::details, the default).
struct LineResult {
  std::optional<std::string> result;
  std::vector<HighlightSegment> segments;
  // Present exactly when result is absent, except on a comment line: why
  // the line has no answer.
  std::optional<LineError> error;

  // The value behind `result`, read before it was rounded for display.
  ValueKind kind = ValueKind::None;
  std::optional<std::string> exact;         // the number in full, plain decimal ("0.3333333333333333333333333333")
  std::optional<std::string> unit;          // the unit's internal name ("mile", "USD", "%")
  std::optional<std::string> unit_display;  // how the answer writes it ("mi.", "$", "%")
  // A percentage as a fraction: "0.2" for 20 %.
  std::optional<std::string> fraction;
  // A date-time: its wall-clock time in microseconds from 1970-01-01 00:00
  // on that clock, and the zone it is read in (absent: the machine's).
  // instant_of() makes an instant of the two.
  std::optional<int64_t> local_time;
  std::optional<std::string> zone;
};

// A date-time result as an instant: ISO 8601 with the zone's offset
// ("2024-03-15T14:30:00+09:00") and Unix seconds.
struct Instant {
  std::string iso;
  int64_t epoch = 0;
};
// Nothing for a result that is no date-time, without zone rules, or for a
// wall-clock time its zone skips or repeats. Loads the zone rules when
// needed: a front end asks only when it shows the instant.
std::optional<Instant> instant_of(const LineResult& result);

class Calculator {
 public:
  explicit Calculator(const CalcConfig& config);
  ~Calculator();
  Calculator(const Calculator&) = delete;
  Calculator& operator=(const Calculator&) = delete;

  // One result per line; all lines of one call share their variables.
  std::vector<LineResult> compute(const ComputeRequest& request) const;

  // A line with more bytes than this that are not blanks (space, tab, and
  // the other ASCII spacing controls) is not cut into tokens at all: it
  // answers "too much work" at once. Extraction costs about a kilobyte of
  // memory per such byte, so without this a megabyte line took seconds and
  // gigabytes before the work limit inside the pipeline could act. 64 KiB
  // of the costliest shapes still answer in a fraction of a second.
  static constexpr size_t kMaxLineWork = 64 * 1024;

  // Lines computed one at a time that share their variables and running
  // totals, as the lines of one compute() call do: a document streamed
  // line by line, or an interactive session. It keeps the variables only,
  // never the lines, so memory does not grow with the number of lines. It
  // refers to its calculator, which must outlive it.
  class Session {
   public:
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    LineResult compute(const std::string& line);
    // The same into `out`, an empty LineResult where the caller keeps it (a
    // list of results), without moving it there afterwards.
    void compute(const std::string& line, LineResult& out);
    // The names of the variables the lines can refer to (assigned ones, the
    // running totals, the constants), sorted.
    std::vector<std::string> variable_names() const;
    // A flag another thread (or a signal handler) sets to stop the line
    // being computed: it answers an `interrupted` error soon after, and the
    // session's variables stay as they were before that line. The flag must
    // outlive the session; the session never clears it.
    void set_cancel_flag(const std::atomic<bool>* flag);

   private:
    friend class Calculator;
    struct State;
    explicit Session(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
  };
  // `details` as in ComputeRequest.
  std::unique_ptr<Session> open_session(std::optional<uint32_t> precision, bool details = true) const;

  // The words a line can use, for completion: unit and currency words,
  // function names and time-zone names, sorted, each once. Phrases of
  // several words are left out.
  std::vector<std::string> vocabulary() const;
  // Everything of one kind, ordered by name. A unit's or currency's words
  // are those that read as it in a line ("1 WORD"). Listing the currencies
  // makes them known as currencies without a rate, as asking for rates
  // does (apply_rates).
  std::vector<VocabularyEntry> list(VocabularyKind kind);

  // Applies a rates document (JSON with a "rates" object of code -> number):
  // every code becomes a currency unit with its rate. From the first call
  // on, the vocabulary's other currencies are currencies without a rate:
  // converting one is an error (no exchange rates), not the amount as it
  // stood.
  void apply_rates(std::string_view document);
  // The same for a document already read (currency::read_rates).
  void apply_rates(const std::vector<currency::Rate>& rates);

  // Whether the line may need exchange rates: it holds a currency word or
  // symbol of the vocabulary, or a word of three capital letters (never a
  // comment).
  bool mentions_currency(std::string_view line) const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace ravix
