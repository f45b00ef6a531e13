#pragma once
// The state that travels with the lines of one compute call: variables,
// nesting depth, and the rates and constants of the global store.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "model/value.h"
#include "text/string_map.h"

namespace ravix::pipeline {

class Evaluator;

using Vars = text::StringMap<model::Value>;
using ContextEntry = std::variant<model::Value, Vars>;
using Store = std::unordered_map<std::string, ContextEntry>;

class EvalContext {
 public:
  // What a context needs to know of a shared store, worked out once for all
  // the contexts that read it: every request makes a context, and finding
  // the variables and their names' bits took a walk over them each time.
  struct SharedSummary {
    const Vars* vars = nullptr;
    bool hidden = false;  // a plain "vars" entry hides every variable
    uint64_t name_bits = 0;
  };
  static SharedSummary summarize(const Store& shared);

  // A context with a store of its own.
  EvalContext(const Evaluator& evaluator, Store store);
  // A context that reads `shared` (the calculator's global store, which
  // outlives it) without copying it: hundreds of rates would be copied for
  // every request. What the context writes goes to its own store and hides
  // the shared entry of the same key; the shared store is never changed.
  EvalContext(const Evaluator& evaluator, const Store* shared);
  // The same with the store's summary made beforehand (and kept up to date
  // by the store's owner).
  EvalContext(const Evaluator& evaluator, const Store& shared, const SharedSummary& summary);
  EvalContext(const EvalContext&) = delete;
  EvalContext& operator=(const EvalContext&) = delete;

  // The shared store changed (rates arrived) while this context lives: a
  // context that outlasts one request reads the store's new summary.
  void reshare(const SharedSummary& summary) {
    shared_vars_ = summary.vars;
    shared_names_ = summary.name_bits;
    shared_hidden_ = summary.hidden;
  }

  // Always the calculator's evaluation pipeline: stages that need part of a
  // line evaluated run it on a sub-list with this same context.
  const Evaluator& evaluator() const { return *evaluator_; }

  model::Value get_var(std::string_view name) const;
  void set_var(const std::string& name, model::Value value);
  // The context's own variable `name`, made (with the value get_var gives,
  // if any) when it has none: for a caller that reads and then writes it.
  // Stays valid while the context lives, whatever else is set.
  model::Value& var(std::string_view name);
  std::vector<std::string> var_names() const;
  // Calls fn(name) for each name var_names() lists, in the same order,
  // without building the list.
  template <class Fn>
  void for_each_var_name(Fn&& fn) const {
    own_vars_.for_each_name(fn);
    if (shared_vars_)
      for (const auto& entry : *shared_vars_)
        if (!own_vars_.find(entry.first)) fn(entry.first);
  }

  model::Value get(const std::string& key) const;
  void set(const std::string& key, model::Value value);

  // The nesting depth of pipeline runs. Asked and set twice per run, so it
  // is a plain number rather than a store entry.
  int64_t eval_level() const { return eval_level_; }
  void set_eval_level(int64_t level) { eval_level_ = level; }

  // How many line values the running sum holds (the average divides by
  // this, not by every line counted).
  int64_t sum_terms() const { return sum_terms_; }
  void set_sum_terms(int64_t terms) { sum_terms_ = terms; }

  std::optional<model::DateTime> datetime() const;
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
  // Ready for a variable to be set: a plain "vars" entry that hid the
  // variables gives way to the table again.
  void unhide_vars();

  // The context's own variables. A request makes a few (the aggregates and
  // its assignments), and a map would allocate a node for each and a table
  // on top: the first eight are kept here, in order, and found by
  // comparison; later ones go to a map.
  class OwnVars {
   public:
    model::Value* find(std::string_view name);
    const model::Value* find(std::string_view name) const;
    // `name` must not be present.
    model::Value& add(std::string_view name, model::Value value);
    // The same with an empty value, made in place.
    model::Value& add(std::string_view name);
    void clear();
    template <class Fn>
    void for_each_name(Fn&& fn) const {
      for (size_t i = 0; i < count_; ++i) fn(names_[i]);
      for (const auto& entry : more_) fn(entry.first);
    }
    size_t size() const { return count_ + more_.size(); }

   private:
    static constexpr size_t kInline = 8;
    std::array<std::string, kInline> names_;
    std::array<model::Value, kInline> values_;  // empty past count_
    size_t count_ = 0;
    Vars more_;  // node-based: references to values stay valid
  };

  const Evaluator* evaluator_;
  const Store* shared_ = nullptr;
  Store store_;  // everything but the variables
  OwnVars own_vars_;
  // The context's "vars" entry is a plain value: no variable is visible
  // until one is set.
  bool own_hidden_ = false;
  // The shared store's variables, found once.
  const Vars* shared_vars_ = nullptr;
  // A bit per first byte and length of the shared variables' names: most
  // names asked for (a line's running totals, its own variables) are not
  // among the few shared ones, and this tells so without hashing the name.
  uint64_t shared_names_ = 0;
  static uint64_t name_bit(std::string_view name) {
    const unsigned first = name.empty() ? 0u : static_cast<unsigned char>(name[0]);
    return uint64_t{1} << ((first * 7u + static_cast<unsigned>(name.size())) % 64u);
  }
  // The shared variable `name`, if there is one to see.
  const model::Value* shared_var(std::string_view name) const;
  bool shared_hidden_ = false;
  int64_t eval_level_ = 0;
  int64_t sum_terms_ = 0;
  uint64_t work_ = 0;
};

// Writes to a store outside of a computation (the calculator's global store).
void store_set_var(Store& store, const std::string& name, model::Value value);

}  // namespace ravix::pipeline
