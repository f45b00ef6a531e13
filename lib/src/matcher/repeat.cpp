#include "matcher/repeat.h"

#include <unordered_map>

#include "matcher/combinators.h"

namespace ravix::matcher {

namespace {

// Where the running match stood before a repetition step, so that the
// walk can back out of the step.
struct StepUndo {
  size_t start = 0, end = 0;
};

StepUndo apply_step(Match& path, const Match& step, bool first) {
  StepUndo undo{path.start, path.end};
  if (first) path.start = step.start;
  path.merge(step);
  return undo;
}

void undo_step(Match& path, const StepUndo& undo) {
  path.start = undo.start;
  path.end = undo.end;
}

}  // namespace

std::vector<Match> Repeat::advancing_matches(const model::ElementList& list, size_t pos) const {
  std::vector<Match> out;
  if (pos >= list.size()) return out;
  for (Match& m : inner_->matches(list, pos))
    if (m.end > pos) out.push_back(std::move(m));
  return out;
}

std::vector<Match> Repeat::matches(const model::ElementList& list, size_t pos) const {
  struct Frame {
    std::vector<Match> steps;  // the inner matches where this repetition ends
    size_t next = 0;
    StepUndo entered;  // how the step into this frame changed the path
  };
  std::vector<Match> out;
  Match path{pos, pos};
  if (min_count_ == 0) out.push_back(path);
  std::vector<Frame> stack;
  stack.push_back(Frame{advancing_matches(list, pos), 0, StepUndo{pos, pos}});
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next == top.steps.size()) {
      undo_step(path, top.entered);
      stack.pop_back();
      continue;
    }
    const Match& step = top.steps[top.next++];
    StepUndo entered = apply_step(path, step, stack.size() == 1);
    const size_t count = stack.size();
    if (count >= min_count_) out.push_back(path);
    stack.push_back(Frame{advancing_matches(list, path.end), 0, entered});
  }
  return out;
}

std::optional<Match> Repeat::longest(const model::ElementList& list, size_t pos) const {
  // The best result below a node depends only on its position and on how
  // many repetitions are still missing to the minimum, so each such state is
  // solved once. Within a node the order is: stopping here, then each step's
  // results in turn; the last of the greatest ends wins.
  struct Best {
    size_t end;
    std::optional<Match> step;  // nothing: stop at this position
  };
  struct State {
    size_t pos, missing;
    bool operator==(const State&) const = default;
  };
  struct StateHash {
    size_t operator()(const State& s) const { return s.pos * 31 + s.missing; }
  };
  struct Frame {
    State state;
    std::vector<Match> steps;
    size_t next = 0;
    std::optional<Best> best;
  };
  auto after = [](const State& s, const Match& step) { return State{step.end, s.missing ? s.missing - 1 : 0}; };
  auto open = [&](State s) {
    Frame f{s, advancing_matches(list, s.pos), 0, std::nullopt};
    if (s.missing == 0) f.best = Best{s.pos, std::nullopt};
    return f;
  };

  std::unordered_map<State, std::optional<Best>, StateHash> solved;
  const State root{pos, min_count_};
  std::vector<Frame> stack;
  stack.push_back(open(root));
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next == top.steps.size()) {
      solved.emplace(top.state, std::move(top.best));
      stack.pop_back();
      continue;
    }
    const Match& step = top.steps[top.next];
    const State child = after(top.state, step);
    auto it = solved.find(child);
    if (it == solved.end()) {
      stack.push_back(open(child));
      continue;
    }
    if (it->second && (!top.best || it->second->end >= top.best->end)) top.best = Best{it->second->end, step};
    ++top.next;
  }

  const std::optional<Best>* best = &solved.at(root);
  if (!*best) return std::nullopt;
  Match out{pos, pos};
  State state = root;
  for (bool first = true; (*best)->step; first = false) {
    const Match& step = *(*best)->step;
    apply_step(out, step, first);
    state = after(state, step);
    best = &solved.at(state);
  }
  return out;
}

MatcherPtr repeat(std::optional<size_t> min_count, MatcherPtr inner) {
  return std::make_unique<Repeat>(min_count, std::move(inner));
}

}  // namespace ravix::matcher
