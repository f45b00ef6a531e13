/*
 * Explains why a line failed, working from the elements extraction left. diagnose reduces them to
 * coarse tokens, drops an assignment's name, and runs a fixed sequence of checks; the first error
 * found is returned, so earlier checks win when several apply. The checks look at bracket balance,
 * function arguments, operators next to dates, missing operands, percentage words, values with no
 * operator between them, a leading unit, and lines of words alone. edit_distance and suggestion
 * supply the hint for an unknown word: depending on the error, the unit words, the function words
 * or the system zone names are searched for the closest few spellings.
 */
#include "calc/line_diagnosis.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "op/op_names.h"
#include "text/case_fold.h"
#include "tz/zone_catalog.h"

namespace ravix::calc {

namespace {

// One element reduced to what the checks need: its trimmed, non-empty text and a coarse kind; op
// is set only for Op tokens.
struct Token {
  enum Kind { Value, DateTime, Unit, Op, Func, Word } kind;
  std::string_view text;  // as written
  std::optional<op::Op> op;  // for Op
};

bool blank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

std::string_view trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t"), last = text.find_last_not_of(" \t");
  return first == std::string_view::npos ? std::string_view() : text.substr(first, last - first + 1);
}

// Each element takes the kind of the first test it passes, in order: operator, function,
// date-time, value, unit-like (unit, scale or repr), else word. Elements whose trimmed text is
// empty are dropped.
std::vector<Token> tokens_of(const model::ElementList& list) {
  std::vector<Token> out;
  for (const model::Element& e : list) {
    const std::string_view text = trim(e.attr_text.range().as_str());
    if (text.empty()) continue;
    const model::Value& v = e.value;
    // A text whose first attribute marks a variable counts as a value even without a number.
    const bool var = !e.attr_text.attrs().empty() && e.attr_text.attrs()[0].kind == model::AttrKind::Var;
    if (auto op = v.op()) {
      out.push_back({Token::Op, text, *op});
    } else if (v.func()) {
      out.push_back({Token::Func, text, {}});
    } else if (v.datetime()) {
      out.push_back({Token::DateTime, text, {}});
    } else if (v.has_number() || var || v.tz()) {
      out.push_back({Token::Value, text, {}});
    } else if (v.unit() || v.scale() || v.has_repr()) {
      out.push_back({Token::Unit, text, {}});
    } else if (!blank(text)) {
      out.push_back({Token::Word, text, {}});
    }
  }
  return out;
}

// Built by appending: GCC 12 misreads "literal" + std::string&& as an
// overlapping copy (-Wrestrict).
std::string backticked(std::string_view text, std::string_view before = {}) {
  // The prefix goes before the backticked text: backticked("x", "nothing after ") gives "nothing
  // after `x`".
  std::string out(before);
  return out.append("`").append(text).append("`");
}

bool is_sign(std::optional<op::Op> op) { return op == op::Op::Plus || op == op::Op::Minus; }

// Operators that stand after their value alone (5!) or bracket.
bool is_postfix_or_bracket(std::optional<op::Op> op) {
  return op == op::Op::Factorial || op == op::Op::Open || op == op::Op::Close || op == op::Op::Superscript;
}

// Operators that apply to a date-time: moving it, converting it, counting to it.
bool applies_to_date(std::optional<op::Op> op) {
  return is_sign(op) || op == op::Op::Convert || op == op::Op::Until || op == op::Op::Since || op == op::Op::Open ||
         op == op::Op::Close || op == op::Op::Separator;
}

// Only operator tokens count. A close seen before its open fails at once (in ") (" depth is -1 at
// the first token); depth left over after the scan means an open was never closed.
std::optional<LineError> parentheses(const std::vector<Token>& tokens) {
  int depth = 0;
  for (const Token& t : tokens) {
    if (t.kind != Token::Op) continue;
    if (t.op == op::Op::Open) ++depth;
    if (t.op == op::Op::Close && --depth < 0) return LineError{ErrorKind::UnbalancedParentheses, "`)` without its `(`"};
  }
  if (depth > 0) return LineError{ErrorKind::UnbalancedParentheses, "`(` is never closed"};
  return std::nullopt;
}

// A function lacks its argument when it ends the line, when `()` follows it, or when an operator
// other than `(` or a sign follows it, so "sin -1" passes. The hint spells the call with x.
std::optional<LineError> function_arguments(const std::vector<Token>& tokens) {
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind != Token::Func) continue;
    const bool last = i + 1 == tokens.size();
    const bool empty_call = !last && tokens[i + 1].op == op::Op::Open && i + 2 < tokens.size() &&
                            tokens[i + 2].op == op::Op::Close;
    const bool then_operator = !last && tokens[i + 1].kind == Token::Op && tokens[i + 1].op != op::Op::Open &&
                               !is_sign(tokens[i + 1].op);
    if (last || empty_call || then_operator) {
      LineError e{ErrorKind::MissingArgument, std::string(tokens[i].text)};
      e.hint = std::string("write ").append(tokens[i].text).append("(x)");
      return e;
    }
  }
  return std::nullopt;
}

// Postfix operators and brackets are skipped. A leading sign is accepted as unary, but any other
// leading operator lacks a left side, and every checked operator needs something after it. Two
// operators in a row fail only when the first follows a value, `)` or `!`, and the second is
// neither `(` nor a sign: "5 * / 2" gives "nothing between `*` and `/`", while "5 * -2" passes.
std::optional<LineError> operands(const std::vector<Token>& tokens) {
  for (size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.kind != Token::Op || is_postfix_or_bracket(t.op)) continue;
    const Token* before = i > 0 ? &tokens[i - 1] : nullptr;
    const Token* after = i + 1 < tokens.size() ? &tokens[i + 1] : nullptr;
    const bool before_ends_value = before && (before->kind != Token::Op || before->op == op::Op::Close ||
                                              before->op == op::Op::Factorial);
    if (!before && !is_sign(t.op)) return LineError{ErrorKind::MissingOperand, backticked(t.text, "nothing before ")};
    if (!after) return LineError{ErrorKind::MissingOperand, backticked(t.text, "nothing after ")};
    if (after->kind == Token::Op && after->op != op::Op::Open && !is_sign(after->op) && before_ends_value)
      return LineError{ErrorKind::MissingOperand, backticked(t.text, "nothing between ").append(backticked(after->text, " and "))};
  }
  return std::nullopt;
}

std::optional<LineError> dates(const std::vector<Token>& tokens) {
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind != Token::DateTime) continue;
    // Both neighbours of the date-time are checked. Any operator there other than a sign, convert,
    // until, since, a bracket or a separator is reported.
    for (const Token* next : {i > 0 ? &tokens[i - 1] : nullptr, i + 1 < tokens.size() ? &tokens[i + 1] : nullptr})
      if (next && next->kind == Token::Op && !applies_to_date(next->op))
        return LineError{ErrorKind::UnsupportedOperation, backticked(next->text).append(" to a date (only + and - move one)")};
  }
  return std::nullopt;
}

// "20 of 50": `of`, `on` and `off` take a percentage on their left.
std::optional<LineError> percentage_operators(const std::vector<Token>& tokens) {
  // Only tokens with a neighbour on each side are looked at. When the left neighbour is a value,
  // the detail shows the rewritten line: "20 of 50" suggests "20% of 50".
  for (size_t i = 1; i + 1 < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.op != op::Op::PercentOf && t.op != op::Op::PercentOn && t.op != op::Op::PercentOff) continue;
    if (tokens[i - 1].kind != Token::Value) continue;
    std::string detail = backticked(t.text);
    detail.append(" to a number (write ").append(tokens[i - 1].text).append("% ").append(t.text).append(" ");
    detail.append(tokens[i + 1].text).append(")");
    return LineError{ErrorKind::UnsupportedOperation, std::move(detail)};
  }
  return std::nullopt;
}

// A value with the unit words right after it: "5 km".
std::string value_text(const std::vector<Token>& tokens, size_t i) {
  std::string out(tokens[i].text);
  for (size_t j = i + 1; j < tokens.size() && tokens[j].kind == Token::Unit; ++j) out.append(" ").append(tokens[j].text);
  return out;
}

// Two values or date-times with only unit tokens between them lack an operator: "5 km 3 m" gives
// "5 km and 3 m". Any other token between them resets the tracking.
std::optional<LineError> adjacent_values(const std::vector<Token>& tokens) {
  std::optional<size_t> previous;  // the last value, when nothing but its units followed it
  for (size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.kind == Token::Value || t.kind == Token::DateTime) {
      if (previous)
        return LineError{ErrorKind::MissingOperator, value_text(tokens, *previous) + " and " + value_text(tokens, i)};
      previous = i;
    } else if (t.kind != Token::Unit) {
      previous.reset();
    }
  }
  return std::nullopt;
}

// Only the first unit token matters. It is an error only when it opens the line, as in "km 5";
// otherwise the loop stops there.
std::optional<LineError> lone_unit(const std::vector<Token>& tokens) {
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind != Token::Unit) continue;
    if (i == 0) return LineError{ErrorKind::MissingOperand, backticked(tokens[i].text, "no number before ")};
    break;
  }
  return std::nullopt;
}

// Fails only when there is at least one token and every token is a word; the words are rejoined
// with single spaces as the detail.
std::optional<LineError> only_words(const std::vector<Token>& tokens) {
  std::string words;
  for (const Token& t : tokens) {
    if (t.kind != Token::Word) return std::nullopt;
    if (!words.empty()) words += ' ';
    words += t.text;
  }
  if (words.empty()) return std::nullopt;
  return LineError{ErrorKind::NothingToCompute, words};
}

}  // namespace

std::optional<LineError> diagnose(const model::ElementList& extracted) {
  std::vector<Token> tokens = tokens_of(extracted);
  // In "name = value" the name may be any word (even an operator's, "x"):
  // only the value is read.
  for (size_t k = 1; k < tokens.size(); ++k) {
    if (tokens[k].op != op::Op::Assign) continue;
    if (k + 1 == tokens.size()) return LineError{ErrorKind::MissingOperand, "nothing after `=`"};
    tokens.erase(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(k) + 1);
    break;
  }
  // The order decides which message a line gets, because the first check to report returns at
  // once.
  for (auto check : {parentheses, function_arguments, dates, operands, percentage_operators,
                     adjacent_values, lone_unit, only_words})
    if (std::optional<LineError> e = check(tokens)) return e;
  return std::nullopt;
}

// Counts insertions, deletions, substitutions and swaps of two adjacent characters, each at cost
// one; a swap needs the row two back (prev2). Three rows rotate, so only three rows of m + 1 are
// kept. For example, "lbs" to "lb" is 1 and "teh" to "the" is 1.
size_t edit_distance(std::string_view a, std::string_view b) {
  const size_t n = a.size(), m = b.size();
  // Every unknown word of an error line is held against hundreds of names:
  // rows of short names live on the stack, not in three allocations a name.
  constexpr size_t kShort = 64;
  std::array<size_t, 3 * (kShort + 1)> local;
  std::vector<size_t> heap;
  size_t* rows = local.data();
  if (m > kShort) {
    heap.resize(3 * (m + 1));
    rows = heap.data();
  }
  size_t* prev2 = rows;
  size_t* prev = rows + (m + 1);
  size_t* cur = rows + 2 * (m + 1);
  for (size_t j = 0; j <= m; ++j) prev2[j] = prev[j] = j;
  for (size_t i = 1; i <= n; ++i) {
    cur[0] = i;
    for (size_t j = 1; j <= m; ++j) {
      const size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) cur[j] = std::min(cur[j], prev2[j - 2] + 1);
    }
    size_t* oldest = prev2;
    prev2 = prev;
    prev = cur;
    cur = oldest;
  }
  // After the last rotation prev holds row n; when a is empty it is still the first row, giving m.
  return prev[m];
}

// Returns empty for an empty word or one containing a space. Candidates are ranked by the pair
// (distance ignoring case, distance as written), smaller first. Every candidate tied at the best
// rank is kept, then the list is sorted, deduplicated and cut to three.
std::string suggestion(const Registries& reg, ErrorKind kind, std::string_view word) {
  if (word.empty() || word.find(' ') != std::string_view::npos) return {};
  const std::string lower = text::to_lower(word);
  // Close means one edit in a short word, two in a longer one: further off,
  // a suggestion is a guess.
  // A line of words alone is often prose, not a typo: only one edit.
  const size_t edits = lower.size() <= 4 || kind == ErrorKind::NothingToCompute ? 1 : 2;
  // The limit also stays below the word's length. A one-letter word therefore gets no suggestion:
  // the limit is 0, and a distance of 0 is skipped.
  const size_t limit = std::min<size_t>(edits, lower.size() - 1);
  // Nearest ignoring case first, then nearest as written (lbs: lb before Bs).
  std::pair<size_t, size_t> best{limit, SIZE_MAX};
  std::vector<std::string> found;
  auto consider = [&](std::string_view candidate, auto&&...) {
    if (candidate.empty() || candidate.find(' ') != std::string_view::npos) return;
    // The length difference is a lower bound on the distance, so candidates too far off in length
    // are skipped before the costlier computation.
    const size_t length_gap = candidate.size() > lower.size() ? candidate.size() - lower.size() : lower.size() - candidate.size();
    if (length_gap > best.first) return;
    const size_t d = edit_distance(lower, text::to_lower(candidate));
    // A candidate equal to the word ignoring case is skipped, so the word itself is never
    // suggested.
    if (d == 0 || d > best.first) return;
    const std::pair<size_t, size_t> rank{d, edit_distance(word, candidate)};
    if (rank > best) return;
    if (rank < best) best = rank, found.clear();
    found.emplace_back(candidate);
  };
  // A line of words alone searches both units and functions; zone names are searched only for an
  // unknown zone.
  const bool units = kind == ErrorKind::UnknownUnit || kind == ErrorKind::NothingToCompute;
  const bool functions = kind == ErrorKind::UnknownFunction || kind == ErrorKind::NothingToCompute;
  if (units) reg.units->detector().for_each(consider);
  if (functions) reg.functions->words().for_each(consider);
  if (kind == ErrorKind::UnknownZone)
    for (std::string_view zone : tz::ZoneCatalog::system().names()) consider(zone);
  if (found.empty()) return {};
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  if (found.size() > 3) found.resize(3);
  std::string out = "did you mean ";
  for (size_t i = 0; i < found.size(); ++i) {
    // Commas separate the finds, with "or" before the last: three finds give "`a`, `b` or `c`".
    if (i > 0) out += i + 1 == found.size() ? " or " : ", ";
    out += backticked(found[i]);
  }
  return out + "?";
}

}  // namespace ravix::calc
