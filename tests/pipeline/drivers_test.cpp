#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "extract/combiner.h"
#include "extract/gap_filler.h"
#include "pipeline/eval_context.h"
#include "pipeline/list_evaluator.h"

namespace ravix::pipeline {
namespace {

using model::Element;
using model::ElementList;
using text::Substr;
using model::Value;

constexpr std::string_view kLine = "abcdefghij";

Element tagged(size_t start, size_t len, model::Priority priority, const char* tag) {
  Element e{Value{}.with_unit(tag), model::AttrText(Substr{kLine, start, len}), priority};
  return e;
}

std::string tags(const std::vector<Element>& elements) {
  std::string out;
  for (const Element& e : elements) out += std::string(*e.value.unit()) + " ";
  return out;
}

TEST(CombinerTest, MergeRules) {
  struct Case {
    const char* what;
    std::vector<Element> acc, found;
    const char* kept;
  };
  std::vector<Case> cases = {
      {"same range, equal priority: earlier extractor wins", {tagged(0, 2, 0, "a")}, {tagged(0, 2, 0, "b")}, "a "},
      {"higher priority displaces an overlap wherever it starts",
       {tagged(0, 5, 0, "a")},
       {tagged(3, 4, 20, "b")},
       "b "},
      {"equal priority: the later start wins", {tagged(0, 3, 0, "a")}, {tagged(2, 3, 0, "b")}, "b "},
      {"an empty range is always kept", {tagged(0, 3, 0, "a")}, {tagged(1, 0, 0, "b")}, "a b "},
      {"disjoint ranges come back in text order", {tagged(5, 2, 0, "a")}, {tagged(0, 2, 20, "b")}, "b a "},
  };
  for (const Case& c : cases) EXPECT_EQ(tags(extract::Combiner::merge(c.acc, c.found)), c.kept) << c.what;
}

// Findings over a long line, many of them longer than 64 bytes: the kept
// ones are those a plain byte-by-byte selection keeps (higher priority
// first, then the later start, then the earlier finding; one that shares a
// byte with a kept one is dropped; an empty one is kept; text order).
TEST(CombinerTest, MergeAgreesWithAPlainSelectionOnLongRanges) {
  const std::string line(300, 'x');
  std::mt19937 rng(20261214);
  for (int round = 0; round < 300; ++round) {
    std::vector<Element> all;
    for (size_t n = 1 + rng() % 12; n > 0; --n) {
      const size_t at = rng() % line.size();
      const size_t len = std::min<size_t>(rng() % 150, line.size() - at);
      std::string name = std::to_string(all.size());
      name.insert(0, 1, 't');
      Element e{Value{}.with_unit(name), model::AttrText(Substr{line, at, len})};
      e.priority = static_cast<model::Priority>(rng() % 3 * 10);
      all.push_back(e);
    }
    std::vector<size_t> order(all.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    const auto range = [&](size_t i) { return all[i].attr_text.range(); };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      if (all[a].priority != all[b].priority) return all[a].priority > all[b].priority;
      return range(a).start > range(b).start;
    });
    std::vector<bool> taken(line.size(), false);
    std::vector<size_t> kept;
    for (size_t i : order) {
      bool clash = false;
      for (size_t b = range(i).start; b < range(i).end(); ++b) clash = clash || taken[b];
      if (clash) continue;
      for (size_t b = range(i).start; b < range(i).end(); ++b) taken[b] = true;
      kept.push_back(i);
    }
    std::stable_sort(kept.begin(), kept.end(), [&](size_t a, size_t b) { return range(a).start < range(b).start; });
    std::vector<Element> expected;
    for (size_t i : kept) expected.push_back(all[i]);
    ASSERT_EQ(tags(extract::Combiner::merge({}, all)), tags(expected)) << "round " << round;
  }
}

// Returns a fixed list (or nothing) and records the level it ran at.
class Scripted : public Evaluator {
 public:
  Scripted(std::optional<ElementList> out, std::vector<int64_t>* levels) : out_(std::move(out)), levels_(levels) {}
  std::optional<ElementList> eval(const ElementList&, EvalContext& ctx) const override {
    if (levels_) levels_->push_back(ctx.eval_level());
    return out_;
  }
  std::string_view name() const override { return "Scripted"; }

 private:
  std::optional<ElementList> out_;
  std::vector<int64_t>* levels_;
};

// The same findings added to the combiner's buffers.
class ScriptedExtractor : public extract::Extractor {
 public:
  explicit ScriptedExtractor(std::vector<Element> out) : out_(std::move(out)) {}
  void find(const ElementList&, EvalContext&, model::Elements& out) const override {
    out.insert(out.end(), out_.begin(), out_.end());
  }
  std::string_view name() const override { return "ScriptedExtractor"; }

 private:
  std::vector<Element> out_;
};

// The combiner keeps what merging each extractor's findings in turn keeps,
// whether the findings overlap earlier ones, are empty or are handed over
// out of text order (longer phrases come first from a phrase detector).
TEST(CombinerTest, EvalAgreesWithMergingInTurn) {
  const std::string line(40, 'x');
  std::mt19937 rng(20261213);
  int tag = 0;
  for (int round = 0; round < 500; ++round) {
    std::vector<std::vector<Element>> outputs(1 + rng() % 5);
    for (std::vector<Element>& out : outputs) {
      // One extractor's findings never overlap each other.
      for (size_t at = rng() % 6; at < line.size(); at += 1 + rng() % 8) {
        const size_t len = std::min<size_t>(rng() % 5, line.size() - at);
        std::string name = std::to_string(tag++);
        name.insert(0, 1, 't');
        Element e{Value{}.with_unit(name), model::AttrText(Substr{line, at, len})};
        if (rng() % 3) e.priority = static_cast<model::Priority>(rng() % 3 * 10);
        out.push_back(e);
        at += len;
      }
      std::shuffle(out.begin(), out.end(), rng);
    }
    extract::Combiner combiner;
    std::vector<Element> expected;
    for (const std::vector<Element>& out : outputs) {
      // Either way of handing over findings, mixed.
      if (rng() % 2)
        combiner.add(std::make_unique<ScriptedExtractor>(out));
      else
        combiner.add(std::make_unique<Scripted>(ElementList(model::Elements(out.begin(), out.end())), nullptr));
      expected = extract::Combiner::merge(expected, out);
    }
    ElementList input;
    input.push(Element::from_text(line));
    EvalContext ctx(combiner);
    // Twice: the second line finds the buffers the first one left.
    for (int pass = 0; pass < 2; ++pass) {
      std::optional<ElementList> got = combiner.eval(input, ctx);
      const std::vector<Element> kept = got ? std::vector<Element>(got->begin(), got->end()) : std::vector<Element>{};
      ASSERT_EQ(tags(kept), tags(expected)) << "round " << round << " pass " << pass;
    }
  }
}

// A combiner that fills the gaps itself gives the line's pipeline what the
// combiner followed by GapFiller gives: text before, between and after the
// findings, nothing for a line where nothing is found, and no gaps in a list
// that holds an error (the pipeline stops there).
TEST(CombinerTest, FillingGapsAgreesWithTheGapFillerStage) {
  const std::string line = " ab  cd e ";
  auto at = [&](size_t start, size_t len, Value v = Value{}.with_unit("u")) {
    return Element{std::move(v), model::AttrText(Substr{line, start, len}), 10};
  };
  const std::vector<std::vector<Element>> cases = {
      {at(1, 2), at(5, 2)},
      {at(0, 3), at(3, 7)},
      {},
      {at(1, 2), at(5, 2, Value::error())},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    auto make = [&] {
      auto c = std::make_unique<extract::Combiner>();
      c->add(std::make_unique<Scripted>(ElementList(model::Elements(cases[i].begin(), cases[i].end())), nullptr));
      return c;
    };
    ListEvaluator staged;
    staged.add(make());
    staged.add(std::make_unique<extract::GapFiller>());
    ListEvaluator filled;
    std::unique_ptr<extract::Combiner> combiner = make();
    combiner->fill_gaps(true);
    filled.add(std::move(combiner));
    ElementList input;
    input.push(Element::from_text(line));
    EvalContext staged_ctx(staged), filled_ctx(filled);
    const std::optional<ElementList> want = staged.eval(input, staged_ctx), got = filled.eval(input, filled_ctx);
    ASSERT_TRUE(want && got) << "case " << i;
    EXPECT_EQ(got->to_string(), want->to_string()) << "case " << i;
  }
}

// Runs the context's pipeline on the list once more (a nested run).
class Nested : public Evaluator {
 public:
  explicit Nested(std::vector<int64_t>* levels) : levels_(levels) {}
  std::optional<ElementList> eval(const ElementList& list, EvalContext& ctx) const override {
    if (ctx.eval_level() >= 2) {
      levels_->push_back(ctx.eval_level());
      return std::nullopt;
    }
    ctx.evaluator().eval(list, ctx);
    levels_->push_back(ctx.eval_level());
    return std::nullopt;
  }
  std::string_view name() const override { return "Nested"; }

 private:
  std::vector<int64_t>* levels_;
};

ElementList one(const char* tag) { return ElementList({tagged(0, 1, 0, tag)}); }

TEST(ListEvalTest, StopsAtErrorAndRestoresLevel) {
  std::vector<int64_t> ran;
  ListEvaluator pipeline;
  pipeline.add(std::make_unique<Scripted>(std::nullopt, &ran));
  pipeline.add(std::make_unique<Scripted>(ElementList{}, &ran));  // empty: ignored
  ElementList err;
  err.push(Element{Value::error(), model::AttrText(Substr{kLine, 0, 1})});
  pipeline.add(std::make_unique<Scripted>(err, &ran));
  pipeline.add(std::make_unique<Scripted>(one("late"), &ran));

  EvalContext ctx(pipeline);
  auto out = pipeline.eval(one("start"), ctx);
  ASSERT_TRUE(out);
  EXPECT_TRUE((*out)[0].value.is_error());
  EXPECT_EQ(ran.size(), 3u) << "the stage after the error must not run";
  EXPECT_EQ(ctx.eval_level(), 0);
}

TEST(ListEvalTest, EmptyResultKeepsCurrentList) {
  ListEvaluator pipeline;
  pipeline.add(std::make_unique<Scripted>(ElementList{}, nullptr));
  EvalContext ctx(pipeline);
  auto out = pipeline.eval(one("start"), ctx);
  ASSERT_TRUE(out);
  EXPECT_EQ(*(*out)[0].value.unit(), "start");
}

TEST(ListEvalTest, NestedRunSeesLevelTwoAndRestoresOne) {
  std::vector<int64_t> levels;
  ListEvaluator pipeline;
  pipeline.add(std::make_unique<Nested>(&levels));
  EvalContext ctx(pipeline);
  pipeline.eval(one("x"), ctx);
  EXPECT_EQ(levels, (std::vector<int64_t>{2, 1}));
  EXPECT_EQ(ctx.eval_level(), 0);
}

// Records which list object it was handed.
class Spy : public Evaluator {
 public:
  Spy(std::optional<ElementList> out, std::vector<const ElementList*>* seen) : out_(std::move(out)), seen_(seen) {}
  std::optional<ElementList> eval(const ElementList& list, EvalContext&) const override {
    seen_->push_back(&list);
    return out_;
  }
  std::string_view name() const override { return "Spy"; }

 private:
  std::optional<ElementList> out_;
  std::vector<const ElementList*>* seen_;
};

// Nested runs see a part of the line at every level; a copy of it per run
// made 999 nested parentheses take seconds and most of a gigabyte.
TEST(ListEvalTest, StagesReadTheCallersListUntilOneReplacesIt) {
  std::vector<const ElementList*> seen;
  ListEvaluator pipeline;
  pipeline.add(std::make_unique<Spy>(std::nullopt, &seen));
  pipeline.add(std::make_unique<Spy>(ElementList{}, &seen));  // empty: ignored
  pipeline.add(std::make_unique<Spy>(one("replaced"), &seen));
  pipeline.add(std::make_unique<Spy>(std::nullopt, &seen));
  EvalContext ctx(pipeline);
  const ElementList input = one("start");
  auto out = pipeline.eval(input, ctx);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], &input);
  EXPECT_EQ(seen[1], &input);
  EXPECT_EQ(seen[2], &input);
  EXPECT_NE(seen[3], &input);
  ASSERT_TRUE(out);
  EXPECT_EQ(*(*out)[0].value.unit(), "replaced");

  // With no stage applying, the answer is the input itself.
  ListEvaluator idle;
  idle.add(std::make_unique<Spy>(std::nullopt, &seen));
  auto same = idle.eval(input, ctx);
  ASSERT_TRUE(same);
  ASSERT_EQ(same->size(), 1u);
  EXPECT_EQ(*(*same)[0].value.unit(), "start");
}

// A Spy that only applies to lists holding every attribute in `needs`.
class Picky : public Spy {
 public:
  Picky(uint32_t needs, std::vector<const ElementList*>* seen) : Spy(std::nullopt, seen), needs_(needs) {}
  uint32_t needs() const override { return needs_; }

 private:
  uint32_t needs_;
};

// A stage is passed over for lists that lack what it needs, judged on the
// list as it stands when the stage's turn comes.
TEST(ListEvalTest, StagesRunOnlyOnListsHoldingWhatTheyNeed) {
  using model::AttrKey;
  using model::key_bit;
  std::vector<const ElementList*> scale, scale_unit, plain, any;
  ElementList scaled({Element{Value{}.with_scale("k"), model::AttrText(Substr{kLine, 0, 1})},
                      Element{Value{}, model::AttrText(Substr{kLine, 1, 1})}});
  ListEvaluator pipeline;
  pipeline.add(std::make_unique<Picky>(key_bit(AttrKey::Scale), &scale));                    // not yet
  pipeline.add(std::make_unique<Picky>(model::kPlainBit, &plain));                            // not yet
  pipeline.add(std::make_unique<Spy>(scaled, &any));                                         // brings both
  pipeline.add(std::make_unique<Picky>(key_bit(AttrKey::Scale), &scale));                    // runs
  pipeline.add(std::make_unique<Picky>(model::kPlainBit, &plain));                            // runs
  pipeline.add(std::make_unique<Picky>(model::key_bits_of(AttrKey::Scale, AttrKey::Unit), &scale_unit));  // no unit
  EvalContext ctx(pipeline);
  const ElementList input = one("start");
  auto out = pipeline.eval(input, ctx);
  EXPECT_EQ(any.size(), 1u);
  ASSERT_EQ(scale.size(), 1u);
  EXPECT_NE(scale[0], &input);
  EXPECT_EQ(plain.size(), 1u);
  EXPECT_TRUE(scale_unit.empty());
  ASSERT_TRUE(out);
  EXPECT_EQ(out->size(), 2u);
}

// Recurses without end: the depth limit must turn it into an error.
class Endless : public Evaluator {
 public:
  std::optional<ElementList> eval(const ElementList& list, EvalContext& ctx) const override {
    return ctx.evaluator().eval(list, ctx);
  }
  std::string_view name() const override { return "Endless"; }
};

TEST(ListEvalTest, DepthLimitMakesAnError) {
  ListEvaluator pipeline;
  pipeline.add(std::make_unique<Endless>());
  EvalContext ctx(pipeline);
  auto out = pipeline.eval(one("x"), ctx);
  ASSERT_TRUE(out);
  EXPECT_TRUE(has_error(*out));
  EXPECT_EQ(ctx.eval_level(), 0);
}

// Recurses on its whole input and counts how often it ran.
class CountingEndless : public Evaluator {
 public:
  explicit CountingEndless(int* runs) : runs_(runs) {}
  std::optional<ElementList> eval(const ElementList& list, EvalContext& ctx) const override {
    ++*runs_;
    return ctx.evaluator().eval(list, ctx);
  }
  std::string_view name() const override { return "CountingEndless"; }

 private:
  int* runs_;
};

TEST(ListEvalTest, WorkBudgetStopsWideDeepRunsEarly) {
  int runs = 0;
  ListEvaluator pipeline;
  pipeline.add(std::make_unique<CountingEndless>(&runs));
  model::Elements wide(EvalContext::kWorkBudget / 10, tagged(0, 1, 0, "x"));
  EvalContext ctx(pipeline);
  auto out = pipeline.eval(ElementList(std::move(wide)), ctx);
  ASSERT_TRUE(out);
  EXPECT_TRUE(has_error(*out));
  EXPECT_LE(runs, 10) << "the budget, not the depth limit, must end it";
  ctx.reset_work();
  EXPECT_TRUE(ctx.charge(1));
}

TEST(EvalContextTest, TypedMembers) {
  ListEvaluator pipeline;
  EvalContext ctx(pipeline);
  EXPECT_TRUE(ctx.get_var("x").empty());
  EXPECT_TRUE(ctx.var_names().empty());
  ctx.set_var("x", Value{}.with_number_from_int(3));
  EXPECT_EQ(ctx.get_var("x").integer(), 3);
  EXPECT_EQ(ctx.var_names(), std::vector<std::string>{"x"});
  EXPECT_EQ(ctx.rates(), nullptr);
  EXPECT_FALSE(ctx.clock());
  EXPECT_FALSE(ctx.zone());
  EXPECT_FALSE(ctx.conversion_env().zone);
  // A variable named like a piece of the context's own state is only a
  // variable: it hides nothing.
  for (const char* name : {"vars", "eval_level", "datetime", "timezone"})
    ctx.set_var(name, Value{}.with_number_from_int(1));
  EXPECT_EQ(ctx.get_var("x").integer(), 3);
  EXPECT_EQ(ctx.eval_level(), 0);
  EXPECT_FALSE(ctx.clock());
  ctx.set_zone("Asia/Tokyo");
  EXPECT_EQ(ctx.conversion_env().zone, "Asia/Tokyo");
}

}  // namespace
}  // namespace ravix::pipeline
