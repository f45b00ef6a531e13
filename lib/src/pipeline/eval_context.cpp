/*
 * Keeps a line's variables in two layers: the context's own, in a few inline slots with an
 * overflow map, and a read-only shared store whose table sits under the "vars" key. A "vars" entry
 * that is not a variable table hides every variable: reads give an empty value until the first
 * write erases that entry. A context built from a store moves that store's variables into its own
 * layer. A context over a shared store summarizes it once, with a bit per name so most misses skip
 * the lookup. Writes only ever reach the own layer.
 */
#include "pipeline/eval_context.h"

namespace ravix::pipeline {

namespace {
const std::string kVars = "vars";
}  // namespace

// A missing "vars" entry, or one that is not a table, is replaced by an empty table first, so the
// name always lands in a table; an existing name is overwritten.
void store_set_var(Store& store, const std::string& name, model::Value value) {
  auto it = store.find(kVars);
  if (it == store.end() || !std::holds_alternative<Vars>(it->second)) {
    it = store.insert_or_assign(kVars, Vars{}).first;
  }
  std::get<Vars>(it->second).insert_or_assign(name, std::move(value));
}

EvalContext::EvalContext(const Evaluator& evaluator, Store store) : evaluator_(&evaluator), store_(std::move(store)) {
  // Variables the store came with become the context's own.
  if (auto it = store_.find(kVars); it != store_.end()) {
    if (Vars* vars = std::get_if<Vars>(&it->second)) {
      // The values are moved out and the entry erased, so the own layer holds the only copy.
      for (auto& [name, value] : *vars) own_vars_.add(name, std::move(value));
      store_.erase(it);
    } else {
      // The entry stays in the store and hides every variable until a write goes through
      // unhide_vars().
      own_hidden_ = true;
    }
  }
}

// Computed once, the summary can be handed to the third constructor for every context over the
// same shared store.
EvalContext::SharedSummary EvalContext::summarize(const Store& shared) {
  SharedSummary summary;
  summary.vars = vars_of(shared, summary.hidden);
  if (summary.vars)
    for (const auto& entry : *summary.vars) summary.name_bits |= name_bit(entry.first);
  return summary;
}

EvalContext::EvalContext(const Evaluator& evaluator, const Store* shared) : evaluator_(&evaluator), shared_(shared) {
  if (!shared_) return;
  const SharedSummary summary = summarize(*shared_);
  shared_vars_ = summary.vars;
  shared_hidden_ = summary.hidden;
  shared_names_ = summary.name_bits;
}

EvalContext::EvalContext(const Evaluator& evaluator, const Store& shared, const SharedSummary& summary)
    : evaluator_(&evaluator),
      shared_(&shared),
      shared_vars_(summary.vars),
      shared_names_(summary.name_bits),
      shared_hidden_(summary.hidden) {}

const model::Value* EvalContext::shared_var(std::string_view name) const {
  // A clear bit proves the name is absent; a set bit may come from another name, so the table is
  // still searched.
  if (shared_hidden_ || !shared_vars_ || !(shared_names_ & name_bit(name))) return nullptr;
  auto it = shared_vars_->find(name);
  return it == shared_vars_->end() ? nullptr : &it->second;
}

const Vars* EvalContext::vars_of(const Store& store, bool& hidden) {
  hidden = false;
  auto it = store.find(kVars);
  // No entry leaves `hidden` false and returns null; only an entry of another type sets it.
  if (it == store.end()) return nullptr;
  const Vars* vars = std::get_if<Vars>(&it->second);
  hidden = vars == nullptr;
  return vars;
}

model::Value* EvalContext::OwnVars::find(std::string_view name) {
  for (size_t i = 0; i < count_; ++i)
    if (names_[i] == name) return &values_[i];
  if (more_.empty()) return nullptr;
  auto it = more_.find(name);
  return it == more_.end() ? nullptr : &it->second;
}

const model::Value* EvalContext::OwnVars::find(std::string_view name) const {
  return const_cast<OwnVars*>(this)->find(name);
}

// Nothing here checks for an existing name, so callers look it up first.
model::Value& EvalContext::OwnVars::add(std::string_view name, model::Value value) {
  if (count_ < kInline) {
    names_[count_].assign(name);
    values_[count_] = std::move(value);
    return values_[count_++];
  }
  return more_.emplace(std::string(name), std::move(value)).first->second;
}

model::Value& EvalContext::OwnVars::add(std::string_view name) {
  if (count_ < kInline) {
    names_[count_].assign(name);
    return values_[count_++];
  }
  return more_.emplace(std::string(name), model::Value{}).first->second;
}

// Resets each used value as well, so the inline slots let go of what they held.
void EvalContext::OwnVars::clear() {
  for (size_t i = 0; i < count_; ++i) {
    names_[i].clear();
    values_[i] = model::Value{};
  }
  count_ = 0;
  more_.clear();
}

void EvalContext::unhide_vars() {
  if (!own_hidden_) return;
  store_.erase(kVars);
  own_hidden_ = false;
}

const ContextEntry* EvalContext::find(const std::string& key) const {
  // The context's own entries shadow the shared store's under the same key.
  if (auto it = store_.find(key); it != store_.end()) return &it->second;
  if (shared_) {
    if (auto it = shared_->find(key); it != shared_->end()) return &it->second;
  }
  return nullptr;
}

model::Value EvalContext::get_var(std::string_view name) const {
  // The context's own variables first, then those of the shared store.
  if (own_hidden_) return {};
  if (const model::Value* own = own_vars_.find(name)) return *own;
  if (const model::Value* shared = shared_var(name)) return *shared;
  return {};
}

void EvalContext::set_var(const std::string& name, model::Value value) {
  unhide_vars();
  if (model::Value* own = own_vars_.find(name))
    *own = std::move(value);
  else
    own_vars_.add(name, std::move(value));
}

model::Value& EvalContext::var(std::string_view name) {
  // A new one starts from the shared store's, unless the context's own
  // entry hid those.
  const bool was_hidden = own_hidden_;
  unhide_vars();
  if (model::Value* own = own_vars_.find(name)) return *own;
  model::Value& made = own_vars_.add(name);
  if (!was_hidden) {
    if (const model::Value* shared = shared_var(name)) made = *shared;
  }
  return made;
}

std::vector<std::string> EvalContext::var_names() const {
  std::vector<std::string> names;
  names.reserve(own_vars_.size() + (shared_vars_ ? shared_vars_->size() : 0));
  for_each_var_name([&](const std::string& name) { names.push_back(name); });
  return names;
}

model::Value EvalContext::get(const std::string& key) const {
  const ContextEntry* entry = find(key);
  // Missing keys and entries holding a variable table both give an empty value.
  const model::Value* v = entry ? std::get_if<model::Value>(entry) : nullptr;
  return v ? *v : model::Value{};
}

void EvalContext::set(const std::string& key, model::Value value) {
  // A plain value in place of the variable table hides every variable.
  if (key == kVars) {
    own_vars_.clear();
    own_hidden_ = true;
  }
  store_.insert_or_assign(key, std::move(value));
}

std::optional<model::DateTime> EvalContext::datetime() const {
  model::Value v = get("datetime");
  // Any value under "datetime" that is not a date-time reads as absent.
  if (const model::DateTime* dt = v.datetime()) return *dt;
  return std::nullopt;
}

std::optional<std::string> EvalContext::timezone() const {
  model::Value v = get("timezone");
  if (auto tz = v.tz()) return std::string(*tz);
  return std::nullopt;
}

}  // namespace ravix::pipeline
