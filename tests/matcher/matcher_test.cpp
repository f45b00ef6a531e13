/*
 * Tests the element matchers and the sequence, any_of, all_of, repeat and finder combinators on
 * element lists built from a one-letter spelling. Each test asks a matcher for its matches (or
 * ways_at, or longest) at a position and compares the resulting ranges, or just their ends when
 * every match starts at the same place. The order of results is checked as well as their content,
 * so a change to how combinators enumerate alternatives shows up here. A seeded random test holds
 * longest to the answer longest_of gives on the full match list, and a test over twenty thousand
 * elements checks the counts and extents such long runs produce.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "matcher/combinators.h"
#include "matcher/element_matchers.h"
#include "matcher/finder.h"
#include "matcher/repeat.h"
#include "matcher/sequence.h"

namespace ravix::matcher {
namespace {

using model::Element;
using model::ElementList;
using model::Value;

const std::string kLine = "the line every test element points into";

// Every test element gets an empty text range at the start of kLine, so a match depends only on
// the element's value.
Element element(Value v) { return Element{std::move(v), model::AttrText(text::Substr{kLine, 0, 0})}; }
Value num(int64_t n) { return Value{}.with_number_from_int(n); }
Value qty(int64_t n, std::string unit) { return Value{}.with_number_from_int(n).with_unit(std::move(unit)); }
// parse_list sends every character other than n, u, q and w here, so a spelling may hold only
// those letters and operator spellings.
Value op(std::string_view name) { return Value{}.with_op(op::op_of_name(name).value()); }

// A list from a compact spelling: n number, u unit, q quantity, + - = ops,
// w plain word.
ElementList parse_list(std::string_view spelling) {
  ElementList els;
  for (char c : spelling) {
    switch (c) {
      case 'n': els.push(element(num(1))); break;
      case 'u': els.push(element(Value{}.with_unit("km"))); break;
      // A quantity has both a number and a unit, so it passes has_number and has_unit alike.
      case 'q': els.push(element(qty(1, "km"))); break;
      case 'w': els.push(element(Value{})); break;
      default: els.push(element(op(std::string(1, c)))); break;
    }
  }
  return els;
}

// A match covers elements from start up to but not including end: m(1, 4) spans three elements.
Match m(size_t start, size_t end) { return Match{start, end}; }

// Keeps the order of the matches, so the tests check the order in which combinators list
// alternatives.
std::vector<size_t> ends(const std::vector<Match>& matches) {
  std::vector<size_t> out;
  for (const Match& x : matches) out.push_back(x.end);
  return out;
}

TEST(ElementMatchers, EachLooksForItsAttribute) {
  model::DateTime dt;
  const std::vector<Value> values = {
      num(5),                              // 0
      qty(5, "km"),                        // 1
      Value{}.with_unit("km"),             // 2
      Value{}.with_scale("k"),             // 3
      Value{}.with_func("sqrt"),           // 4
      Value{}.with_tz("UTC"),              // 5
      Value{}.with_datetime(dt),           // 6
      Value{}.with_repr(model::Repr::Decimal),                // 7: any repr value counts
      op("+"),                             // 8
      op("in"),                            // 9
      Value{},                             // 10
  };
  ElementList els;
  for (const Value& v : values) els.push(element(v));
  // Fields set and removed again are absent.
  Value odd = Value{}.with_number_from_int(5).with_unit("km");
  odd.remove(model::AttrKey::Unit);
  odd.remove(model::AttrKey::Number);
  els.push(element(odd));  // 11

  struct Case {
    const char* name;
    MatcherPtr matcher;
    std::vector<size_t> accepted;
  };
  std::vector<Case> cases;
  cases.push_back({"has_number", has_number(), {0, 1}});
  cases.push_back({"has_unit", has_unit(), {1, 2}});
  cases.push_back({"has_scale", has_scale(), {3}});
  cases.push_back({"has_func", has_func(), {4}});
  cases.push_back({"has_tz", has_tz(), {5}});
  cases.push_back({"has_datetime", has_datetime(), {6}});
  cases.push_back({"has_repr", has_repr(), {7}});
  cases.push_back({"is_op", is_op(), {8, 9}});
  // With an operator given, is_op accepts only that operator; without one it accepts any, "in"
  // included.
  cases.push_back({"is_op +", is_op(op::Op::Plus), {8}});
  cases.push_back({"is_op -", is_op(op::Op::Minus), {}});
  cases.push_back({"any_element", any_element(), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}});
  for (const Case& c : cases) {
    std::vector<size_t> accepted;
    for (size_t i = 0; i < els.size(); ++i) {
      auto found = c.matcher->matches(els, i);
      if (found.empty()) continue;
      EXPECT_EQ(found, std::vector<Match>{m(i, i + 1)}) << c.name;
      accepted.push_back(i);
    }
    EXPECT_EQ(accepted, c.accepted) << c.name;
    // Past the end of the list, or on an empty list, no matcher returns anything, not even
    // any_element.
    EXPECT_TRUE(c.matcher->matches(els, els.size()).empty()) << c.name;
    EXPECT_TRUE(c.matcher->matches(ElementList{}, 0).empty()) << c.name;
  }
}

TEST(Sequence, EnumeratesCombinationsInNestedOrder) {
  const ElementList els = parse_list("nn");
  // The first repeat ends at 0, 1 or 2; for each of these the second continues to every later end,
  // giving 0,1,2 then 1,2 then 2.
  auto seq = sequence(list(repeat(std::nullopt, has_number()), repeat(std::nullopt, any_element())));
  // first item ends 0, 1, 2; the second continues from each
  EXPECT_EQ(ends(seq->matches(els, 0)), (std::vector<size_t>{0, 1, 2, 1, 2, 2}));

  auto items = sequence(list(has_number(), has_unit(), has_number()));
  EXPECT_EQ(items->matches(parse_list("wnun"), 1), std::vector<Match>{m(1, 4)});
  // The second item fails here because element 1 is a number without a unit.
  EXPECT_TRUE(items->matches(parse_list("nnu"), 0).empty());
}

TEST(Sequence, WithoutItemsMatchesEmptyEverywhere) {
  // A sequence of no items yields one empty match at the asked position, even on an empty list.
  auto seq = sequence({});
  EXPECT_EQ(seq->matches(ElementList{}, 0), std::vector<Match>{m(0, 0)});
  EXPECT_EQ(seq->matches(parse_list("nn"), 1), std::vector<Match>{m(1, 1)});
}

TEST(AnyOfAllOf, DuplicatesStayInAnyOfAndMergeInAllOf) {
  const ElementList els = parse_list("qn");
  // The quantity passes both items: any_of reports one match per item, duplicates kept, while
  // all_of reports the shared range once.
  EXPECT_EQ(any_of(list(has_number(), has_unit()))->matches(els, 0), (std::vector<Match>{m(0, 1), m(0, 1)}));
  EXPECT_EQ(all_of(list(has_number(), has_unit()))->matches(els, 0), std::vector<Match>{m(0, 1)});
  EXPECT_TRUE(all_of(list(has_number(), has_unit()))->matches(els, 1).empty());
  EXPECT_EQ(any_of(list(has_unit(), has_number()))->matches(els, 1), std::vector<Match>{m(1, 2)});
  EXPECT_TRUE(any_of({})->matches(els, 0).empty());

  // A choice among operator tests counts the tests that name the element's
  // operator, duplicates included, as the tests one by one would; with any
  // other item in it, the items are asked one by one.
  const ElementList ops = parse_list("+-n*");
  // At "+" two items name Plus, so ways_at is 2; at "-" it is 1; at "n" and "*" it is 0.
  auto plus_minus_plus = any_of(list(is_op(op::Op::Plus), is_op(op::Op::Minus), is_op(op::Op::Plus)));
  EXPECT_EQ(plus_minus_plus->ways_at(ops, 0), 2u);
  EXPECT_EQ(plus_minus_plus->ways_at(ops, 1), 1u);
  EXPECT_EQ(plus_minus_plus->ways_at(ops, 2), 0u);
  EXPECT_EQ(plus_minus_plus->ways_at(ops, 3), 0u);
  EXPECT_EQ(plus_minus_plus->ways_at(ops, 4), 0u);  // past the end
  // At "+" both items apply, giving 2; at "*" only the general is_op() applies, giving 1.
  auto plus_or_any_op = any_of(list(is_op(op::Op::Plus), is_op()));
  EXPECT_EQ(plus_or_any_op->ways_at(ops, 0), 2u);
  EXPECT_EQ(plus_or_any_op->ways_at(ops, 3), 1u);
  EXPECT_EQ(plus_or_any_op->ways_at(ops, 2), 0u);

  // Distinct matches of AllOf keep item order; an equal later one is dropped.
  auto two = repeat(1, has_number());
  // On "nn" the items give m(0,1), then m(0,1) and m(0,2), then m(0,1); keeping first appearances
  // leaves m(0,1), m(0,2).
  auto all = all_of(list(has_number(), std::move(two), has_number()));
  EXPECT_EQ(all->matches(parse_list("nn"), 0), (std::vector<Match>{m(0, 1), m(0, 2)}));
}

TEST(Repeat, CountsAndOrderOfRepetitions) {
  const ElementList three = parse_list("nnn");
  // The first argument is the least number of repetitions; std::nullopt allows an empty run, as 0
  // does.
  EXPECT_EQ(ends(repeat(2, has_number())->matches(three, 0)), (std::vector<size_t>{2, 3}));
  EXPECT_EQ(repeat(std::nullopt, has_number())->matches(three, 0),
            (std::vector<Match>{m(0, 0), m(0, 1), m(0, 2), m(0, 3)}));
  EXPECT_EQ(repeat(0, has_number())->matches(parse_list("un"), 0), std::vector<Match>{m(0, 0)});
  EXPECT_EQ(repeat(std::nullopt, has_number())->matches(three, 3), std::vector<Match>{m(3, 3)});
  EXPECT_TRUE(repeat(1, has_number())->matches(three, 3).empty());

  // Alternatives of the inner matcher: depth first, shorter before longer.
  // 1+1+1, 1+2, 2+1 all end at 3, each listed.
  auto one_or_two = [] { return any_of(list(has_number(), sequence(list(has_number(), has_number())))); };
  // Depth first from 0: none (0), n (1), n+n (2), n+n+n (3), n+nn (3), nn (2), nn+n (3).
  EXPECT_EQ(ends(repeat(std::nullopt, one_or_two())->matches(three, 0)), (std::vector<size_t>{0, 1, 2, 3, 3, 2, 3}));
  // With at least two repetitions, the runs n and nn alone are dropped, leaving ends 2, 3, 3, 3.
  EXPECT_EQ(ends(repeat(2, one_or_two())->matches(three, 0)), (std::vector<size_t>{2, 3, 3, 3}));
}

TEST(Repeat, IgnoresInnerMatchesThatDoNotAdvance) {
  // The inner repeat's first result is empty; repeating it would never end.
  auto nested = repeat(std::nullopt, repeat(std::nullopt, has_number()));
  // The inner repeat's empty result is skipped at each step; its results ending at 1 and 2 give
  // outer ends 0, then 1, then 2 by way of 1, then 2 directly.
  EXPECT_EQ(ends(nested->matches(parse_list("nn"), 0)), (std::vector<size_t>{0, 1, 2, 2}));
  EXPECT_EQ(nested->longest(parse_list("nn"), 0), m(0, 2));
}

TEST(Finder, KeepsTheLongestMatchAndSkipsPastIt) {
  const ElementList els = parse_list("nnnunn");
  // at 0 the inner matches end at 2 and 3, at 1 at 3: only 0..3 is kept
  EXPECT_EQ(finder(repeat(2, has_number()))->matches(els, 0), (std::vector<Match>{m(0, 3), m(4, 6)}));
  EXPECT_EQ(finder(repeat(2, has_number()))->matches(els, 1), (std::vector<Match>{m(1, 3), m(4, 6)}));
  EXPECT_TRUE(finder(has_number())->matches(ElementList{}, 0).empty());
  EXPECT_TRUE(finder(has_number())->matches(els, 6).empty());

  // A longest match that covers nothing is passed over instead of looping.
  EXPECT_EQ(finder(repeat(std::nullopt, has_number()))->matches(parse_list("unn"), 0),
            std::vector<Match>{m(1, 3)});

  auto plain = any_of(list(is_op(op::Op::Plus), is_op(op::Op::Minus)));
  EXPECT_EQ(find_all_matches(*plain, parse_list("n+n-n"), 0), (std::vector<Match>{m(1, 2), m(3, 4)}));
}

// A pattern's longest match must be the one a Finder would pick from its full
// result list, whatever shortcuts the combinators take.
TEST(Longest, AgreesWithTheFullResultList) {
  std::vector<std::pair<std::string, std::function<MatcherPtr()>>> patterns = {
      {"repeat", [] { return repeat(std::nullopt, has_number()); }},
      {"repeat min 2 of alternatives",
       [] {
         return repeat(2, any_of(list(has_number(), sequence(list(has_number(), has_unit())),
                                      all_of(list(has_unit(), has_number())))));
       }},
      {"sequence ending in repeat",
       [] { return sequence(list(any_element(), repeat(1, any_of(list(has_number(), has_unit()))))); }},
      {"sequence of alternatives",
       [] {
         return sequence(list(any_of(list(has_number(), sequence(list(has_number(), has_number())))),
                              repeat(std::nullopt, has_unit()), any_of(list(has_number(), has_number()))));
       }},
      {"repeat of alternatives", [] { return repeat(3, any_of(list(has_unit(), has_number(), is_op(op::Op::Plus)))); }},
      {"nested repeats", [] { return repeat(1, repeat(1, has_number())); }},
  };
  // A fixed seed makes a failing list repeat on every run; the message names the pattern, spelling
  // and position.
  std::mt19937 rng(11);
  const std::string alphabet = "nuq+w";
  for (const auto& [name, make] : patterns) {
    MatcherPtr pattern = make();
    for (int round = 0; round < 150; ++round) {
      std::string spelling;
      // Lists have 0 to 8 elements, and positions run through the end of the list.
      for (size_t i = rng() % 9; i > 0; --i) spelling += alphabet[rng() % alphabet.size()];
      const ElementList els = parse_list(spelling);
      for (size_t pos = 0; pos <= els.size(); ++pos)
        ASSERT_EQ(pattern->longest(els, pos), longest_of(pattern->matches(els, pos)))
            << name << " on " << spelling << " at " << pos;
    }
  }
}

// Runs as long as a 64 KiB line can produce must neither recurse per element
// nor build every partial repetition.
TEST(LongLists, RepetitionOverTwentyThousandElements) {
  const size_t n = 20000;
  ElementList quantities;
  for (size_t i = 0; i < n; ++i) quantities.push(element(qty(1, "m")));

  // A repeat with no minimum over n elements yields n + 1 matches, from empty to the whole list.
  auto all = repeat(std::nullopt, any_element())->matches(quantities, 0);
  ASSERT_EQ(all.size(), n + 1);
  EXPECT_EQ(all.back(), m(0, n));

  // Every quantity has both a unit and a number, so one run covers the whole list.
  auto runs = finder(repeat(2, all_of(list(has_unit(), has_number()))))->matches(quantities, 0);
  EXPECT_EQ(runs, std::vector<Match>{m(0, n)});

  // The first quantity serves as the unit and the rest as the numbers, covering all n elements.
  auto func_args = finder(sequence(list(has_unit(), repeat(std::nullopt, has_number()))));
  EXPECT_EQ(func_args->matches(quantities, 0), std::vector<Match>{m(0, n)});

  // An assignment-like pattern: one match per extent of the right-hand side.
  ElementList assignment = quantities;
  // With "=" at 10000, the left side must end there; the right side ends anywhere from 10002 to
  // 20000, which is 9999 matches.
  assignment.get(n / 2) = element(op("="));
  auto assign = sequence(list(repeat(1, any_element()), is_op(op::Op::Assign), repeat(1, any_element())));
  auto extents = assign->matches(assignment, 0);
  ASSERT_EQ(extents.size(), n - n / 2 - 1);
  EXPECT_EQ(extents.front(), m(0, n / 2 + 2));
  EXPECT_EQ(extents.back(), m(0, n));
}

TEST(MatchMerge, TakesTheEnd) {
  Match a = m(2, 4);
  // The merged match keeps its own start and takes the other's end.
  a.merge(m(4, 7));
  EXPECT_EQ(a, m(2, 7));

  std::vector<Match> found;
  push_unique(found, m(0, 1));
  // A match equal to one already in the list is not added again.
  push_unique(found, m(0, 1));
  push_unique(found, m(0, 2));
  EXPECT_EQ(found, (std::vector<Match>{m(0, 1), m(0, 2)}));
}

}  // namespace
}  // namespace ravix::matcher
