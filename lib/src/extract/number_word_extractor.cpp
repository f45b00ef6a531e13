#include "extract/number_word_extractor.h"

#include <algorithm>
#include <array>

#include "model/extraction_priority.h"
#include "model/thread_scratch.h"

namespace ravix::extract {

namespace {

using Kind = NumberWords::Kind;
using decimal::Decimal;

struct Row {
  std::string_view key;
  Kind kind;
  int64_t value;
  int64_t divisor = 1;
};

constexpr std::array<Row, 39> kRows = {{
    {"number_zero.variants", Kind::Unit, 0},         {"number_one.variants", Kind::Unit, 1},
    {"number_two.variants", Kind::Unit, 2},          {"number_three.variants", Kind::Unit, 3},
    {"number_four.variants", Kind::Unit, 4},         {"number_five.variants", Kind::Unit, 5},
    {"number_six.variants", Kind::Unit, 6},          {"number_seven.variants", Kind::Unit, 7},
    {"number_eight.variants", Kind::Unit, 8},        {"number_nine.variants", Kind::Unit, 9},
    {"number_ten.variants", Kind::Unit, 10},         {"number_eleven.variants", Kind::Unit, 11},
    {"number_twelve.variants", Kind::Unit, 12},      {"number_thirteen.variants", Kind::Unit, 13},
    {"number_fourteen.variants", Kind::Unit, 14},    {"number_fifteen.variants", Kind::Unit, 15},
    {"number_sixteen.variants", Kind::Unit, 16},     {"number_seventeen.variants", Kind::Unit, 17},
    {"number_eighteen.variants", Kind::Unit, 18},    {"number_nineteen.variants", Kind::Unit, 19},
    {"number_twenty.variants", Kind::Ten, 20},       {"number_thirty.variants", Kind::Ten, 30},
    {"number_forty.variants", Kind::Ten, 40},        {"number_fifty.variants", Kind::Ten, 50},
    {"number_sixty.variants", Kind::Ten, 60},        {"number_seventy.variants", Kind::Ten, 70},
    {"number_eighty.variants", Kind::Ten, 80},       {"number_ninety.variants", Kind::Ten, 90},
    {"number_hundred.variants", Kind::Hundred, 100}, {"number_thousand.variants", Kind::Big, 1000},
    {"number_million.variants", Kind::Big, 1000000}, {"number_billion.variants", Kind::Big, 1000000000},
    {"number_trillion.variants", Kind::Big, 1000000000000},
    {"number_dozen.variants", Kind::Count, 12},      {"number_gross.variants", Kind::Count, 144},
    {"number_score.variants", Kind::Count, 20},      {"number_half.variants", Kind::Fraction, 1, 2},
    {"number_quarter.variants", Kind::Fraction, 1, 4},
    {"number_article.variants", Kind::Article, 1},
}};

bool multiplies(Kind k) { return k == Kind::Hundred || k == Kind::Big || k == Kind::Count; }

// Reads one number from a run of adjacent words: how many words it takes
// (none when the first cannot start one) and its value.
class Reader {
 public:
  explicit Reader(const std::vector<const NumberWords::Word*>& words) : words_(words) {}

  size_t read(size_t from, Decimal& value) {
    size_t used = 0;  // words of the number so far, a trailing article not counted
    for (size_t i = from; i < words_.size(); ++i) {
      const NumberWords::Word& w = *words_[i];
      const bool next_multiplies = i + 1 < words_.size() && multiplies(words_[i + 1]->kind);
      if (w.kind == Kind::Article) {
        // "a dozen", "a hundred"; after a fraction also "half a cup".
        if (last_ == Kind::Fraction) {
          if (!next_multiplies) used = i + 1 - from;
          if (!next_multiplies) break;
          continue;  // the fraction stays what the next word multiplies
        }
        if (last_ || i + 1 >= words_.size() ||
                   !(next_multiplies || words_[i + 1]->kind == Kind::Fraction)) {
          break;
        }
        if (!last_) group_ = 1;
        last_ = Kind::Article;
        continue;
      }
      if (!take(w)) break;
      used = i + 1 - from;
      if (last_ == Kind::Count) break;
    }
    value = total_.add(Decimal::from_int(group_)).value_or(total_);
    // "half a dozen" is 6, not the 6.0 of its product.
    if (const Decimal whole = value.round_half_even(0); whole == value) value = whole;
    return used;
  }

 private:
  bool take(const NumberWords::Word& w) {
    const int64_t n = w.value.to_int64().value_or(0);
    const int64_t group = std::max<int64_t>(group_, 1);
    if (last_ == Kind::Fraction) {
      // "half a dozen", "half a million": the fraction of it, and the end.
      if (!multiplies(w.kind)) return false;
      total_ = total_.mul(w.value).value_or(total_);
      last_ = Kind::Count;
      return true;
    }
    switch (w.kind) {
      case Kind::Unit:
        if (!(!last_ || last_ == Kind::Big || (last_ == Kind::Ten && group_ % 10 == 0 && n < 10) ||
              (last_ == Kind::Hundred && group_ % 100 == 0 && n < 100)))
          return false;
        group_ += n;
        break;
      case Kind::Ten:
        if (!(!last_ || last_ == Kind::Big || (last_ == Kind::Hundred && group_ % 100 == 0))) return false;
        group_ += n;
        break;
      case Kind::Hundred:
        if (!(!last_ || last_ == Kind::Unit || last_ == Kind::Ten || last_ == Kind::Article) || group_ >= 100)
          return false;
        group_ = group * 100;
        break;
      case Kind::Big:
        if (last_ == Kind::Big || n >= big_limit_) return false;
        total_ = add(total_, Decimal::from_int(group).mul(w.value));
        group_ = 0;
        big_limit_ = n;
        break;
      case Kind::Count:
      case Kind::Fraction:
        // "two dozen", "three quarters": of everything said before.
        if (w.kind == Kind::Fraction && last_ && last_ != Kind::Unit && last_ != Kind::Ten && last_ != Kind::Article)
          return false;
        total_ = add(total_, Decimal::from_int(group_ ? group_ : (total_.is_zero() ? 1 : 0)));
        total_ = total_.mul(w.value).value_or(total_);
        group_ = 0;
        break;
      case Kind::Article:
        return false;
    }
    last_ = w.kind;
    return true;
  }

  static Decimal add(const Decimal& a, const std::optional<Decimal>& b) {
    return b ? a.add(*b).value_or(a) : a;
  }

  const std::vector<const NumberWords::Word*>& words_;
  std::optional<Kind> last_;
  Decimal total_;
  int64_t group_ = 0;
  int64_t big_limit_ = INT64_MAX;
};

// Whether only blanks stand between two words, or the one hyphen of
// "twenty-five".
bool adjacent(const text::Substr& a, const text::Substr& b, bool hyphen_allowed) {
  if (b.start < a.end()) return false;
  const std::string_view gap = a.text.substr(a.end(), b.start - a.end());
  if (hyphen_allowed && gap == "-") return true;
  return !gap.empty() && gap.find_first_not_of(" \t") == std::string_view::npos;
}

// A written number ends right before the range, blanks apart.
bool after_digits(const text::Substr& at) {
  size_t i = at.start;
  while (i > 0 && (at.text[i - 1] == ' ' || at.text[i - 1] == '\t')) --i;
  return i > 0 && at.text[i - 1] >= '0' && at.text[i - 1] <= '9';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A written number follows the range, blanks or a colon apart: the words
// label it ("gross 5000 - 1200", "Score: 5") rather than count anything.
bool labels_number(const text::Substr& at) {
  size_t i = at.end();
  while (i < at.text.size() && (at.text[i] == ' ' || at.text[i] == '\t' || at.text[i] == ':')) ++i;
  return i < at.text.size() && is_digit(at.text[i]);
}

// The plain number ("2", "1.5") right before the range, blanks apart, as
// the range it covers; nothing when it is part of anything larger ("1,5",
// "0x10", "1e3", "a2").
std::optional<text::Substr> plain_number_before(const text::Substr& at) {
  size_t end = at.start;
  while (end > 0 && (at.text[end - 1] == ' ' || at.text[end - 1] == '\t')) --end;
  size_t start = end;
  while (start > 0 && (is_digit(at.text[start - 1]) || at.text[start - 1] == '.')) --start;
  if (start == end || !is_digit(at.text[end - 1])) return std::nullopt;
  auto glued = [](char c) { return is_digit(c) || c == ',' || c == '_' || c == '.' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (start > 0) {
    const char c = at.text[start - 1];
    // A sign stays the sign of the product ("-2 dozen"), but not the one of
    // an exponent ("1e-3").
    if (glued(c) || ((c == '-' || c == '+') && start > 1 && glued(at.text[start - 2]))) return std::nullopt;
  }
  return text::Substr{at.text, start, end - start};
}

}  // namespace

NumberWords::NumberWords(const locale::Localizer& localizer) : detector_(true) {
  // Without a locale file the words are the built-in ones the build entered.
  const text::PreparedDetector* prepared = prepared_number_words();
  const bool take_prepared = prepared && localizer.locale().size() == 0;
  if (take_prepared)
    text::load_prepared(*prepared, detector_);
  else
    detector_.reserve(kRows.size() + kRows.size() / 8);  // about one word for each number, a few have two
  words_.reserve(kRows.size());
  for (const Row& r : kRows) {
    std::string name(r.key.substr(0, r.key.find('.')));
    Decimal value = Decimal::from_int(r.value);
    if (r.divisor != 1) value = *value.div(Decimal::from_int(r.divisor));
    if (!take_prepared)
      for (const std::string& w : localizer.variants(r.key)) detector_.add(name, w);
    words_.emplace(std::move(name), Word{r.kind, value});
  }
}

std::vector<NumberWords::Found> NumberWords::read(const text::Substr& range) const {
  std::vector<Found> out;
  const model::ThreadScratch<std::vector<text::PhraseMatch>> found;
  detector_.detect(range, *found);
  if (found->empty()) return out;
  std::sort(found->begin(), found->end(), [](const auto& a, const auto& b) { return a.substr.start < b.substr.start; });
  // Runs of adjacent words, each read into as many numbers as it says.
  std::vector<const Word*> run;
  std::vector<text::Substr> at;
  auto flush = [&] {
    size_t i = 0;
    while (i < run.size()) {
      // "2 dozen", "5 hundred": the number written before counts them. A
      // scale word or a fraction after one ("3 million") is left as it was.
      std::optional<text::Substr> counted;
      if (i == 0 && run[0]->kind != Kind::Unit && run[0]->kind != Kind::Ten && after_digits(at[0])) {
        if (run[0]->kind == Kind::Hundred || run[0]->kind == Kind::Count) counted = plain_number_before(at[0]);
        if (!counted) {
          ++i;
          continue;
        }
      }
      const std::vector<const Word*> rest(run.begin() + static_cast<std::ptrdiff_t>(i), run.end());
      Reader reader(rest);
      Decimal value;
      const size_t used = reader.read(0, value);
      if (used == 0) {
        ++i;
        continue;
      }
      const size_t last = i + used - 1;
      size_t from = at[i].start;
      if (counted) {
        const std::optional<Decimal> n = Decimal::parse(counted->as_str());
        const std::optional<Decimal> product = n ? n->mul(value) : std::nullopt;
        if (!product) {
          ++i;
          continue;
        }
        value = *product;
        if (const Decimal whole = value.round_half_even(0); whole == value) value = whole;
        from = counted->start;
      }
      const text::Substr found{at[i].text, from, at[last].end() - from};
      if (!labels_number(found)) out.push_back(Found{found, value});
      i += used;
    }
    run.clear();
    at.clear();
  };
  for (const text::PhraseMatch& m : *found) {
    const Word& w = words_.find(m.value)->second;
    if (!run.empty()) {
      const bool hyphen = run.back()->kind == Kind::Ten && w.kind == Kind::Unit;
      if (!adjacent(at.back(), m.substr, hyphen)) flush();
    }
    run.push_back(&w);
    at.push_back(m.substr);
  }
  flush();
  return out;
}

void NumberWordExtractor::find(const model::ElementList& list, pipeline::EvalContext&, model::Elements& out) const {
  for (const NumberWords::Found& f : words_->read(list[0].attr_text.range())) {
    const text::Substr& s = f.substr;
    out.emplace_back(model::Value{}.with_number(f.value).as_spelled(),
                     model::AttrText(s, model::AttrKind::Number, s.start, s.len), model::priority::kNumberWord);
  }
}

}  // namespace ravix::extract
