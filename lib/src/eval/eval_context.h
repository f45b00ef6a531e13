#pragma once
// The state that travels with the lines of one compute call: variables,
// nesting depth, and the rates and constants of the global store.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "text/value.h"

namespace ravix::eval {

class Evaluator;

using Vars = std::unordered_map<std::string, text::Value>;
using ContextEntry = std::variant<text::Value, Vars>;
using Store = std::unordered_map<std::string, ContextEntry>;

class EvalContext {
 public:
  // A context with a store of its own.
  EvalContext(const Evaluator& evaluator, Store store) : evaluator_(&evaluator), store_(std::move(store)) {}
  // A context that reads `shared` (the calculator's global store, which
  // outlives it) without copying it: hundreds of rates would be copied for
  // every request. What the context writes goes to its own store and hides
  // the shared entry of the same key; the shared store is never changed.
  EvalContext(const Evaluator& evaluator, const Store* shared);
  EvalContext(const EvalContext&) = delete;
  EvalContext& operator=(const EvalContext&) = delete;

  // Always the calculator's evaluation pipeline: stages that need part of a
  // line evaluated run it on a sub-list with this same context.
  const Evaluator& evaluator() const { return *evaluator_; }

  text::Value get_var(std::string_view name) const;
  void set_var(const std::string& name, text::Value value);
  std::vector<std::string> var_names() const;

  text::Value get(const std::string& key) const;
  void set(const std::string& key, text::Value value);

  // The nesting depth of pipeline runs. Asked and set twice per run, so it
  // is a plain number rather than a store entry.
  int64_t eval_level() const { return eval_level_; }
  void set_eval_level(int64_t level) { eval_level_ = level; }

  std::optional<text::DateTime> datetime() const;
  std::optional<std::string> timezone() const;

  // Work accounting for one line: every pipeline run charges the size of the
  // list it is given. A line whose runs add up to more than the budget is
  // pathological (thousands of chained operators, each a deeper run over
  // almost the whole line) and becomes an error instead of running for
  // minutes.
  static constexpr uint64_t kWorkBudget = 2'000'000;
  bool charge(size_t elements) {
    work_ += elements;
    return work_ <= kWorkBudget;
  }
  void reset_work() { work_ = 0; }

 private:
  // The entry of `key`: the context's own, else the shared one.
  const ContextEntry* find(const std::string& key) const;
  // The variables of a store; `hidden` when its "vars" entry is a plain
  // value, which hides the variables of the shared store as well.
  static const Vars* vars_of(const Store& store, bool& hidden);
  Vars& own_vars();

  const Evaluator* evaluator_;
  const Store* shared_ = nullptr;
  Store store_;
  // Every line reads and writes several variables (prev, sum, cnt, avg):
  // the maps are found once. `own_vars_` is forgotten when "vars" is set.
  Vars* own_vars_ = nullptr;
  const Vars* shared_vars_ = nullptr;
  bool shared_hidden_ = false;
  int64_t eval_level_ = 0;
  uint64_t work_ = 0;
};

// Writes to a store outside of a computation (the calculator's global store).
void store_set_var(Store& store, const std::string& name, text::Value value);

}  // namespace ravix::eval
