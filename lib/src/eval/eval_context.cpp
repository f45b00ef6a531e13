/*
 * Holds a context's entries in its own store and reads a shared store as a fallback: lookups try
 * the own store first, and writes only ever reach the own store. Variables live as a map under the
 * "vars" key, and a plain value under that key hides that store's variables. In get_var it also
 * hides the shared ones. The shared map is cached at construction and the own map on first write.
 */
#include "eval/eval_context.h"

namespace ravix::eval {

namespace {
const std::string kVars = "vars";
}  // namespace

void store_set_var(Store& store, const std::string& name, text::Value value) {
  auto it = store.find(kVars);
  // A plain value under "vars" is replaced by an empty map, so the variable can always be written.
  if (it == store.end() || !std::holds_alternative<Vars>(it->second)) {
    it = store.insert_or_assign(kVars, Vars{}).first;
  }
  std::get<Vars>(it->second).insert_or_assign(name, std::move(value));
}

EvalContext::EvalContext(const Evaluator& evaluator, const Store* shared) : evaluator_(&evaluator), shared_(shared) {
  // Looked up once here; every later get_var reuses the pointer and the flag.
  if (shared_) shared_vars_ = vars_of(*shared_, shared_hidden_);
}

const Vars* EvalContext::vars_of(const Store& store, bool& hidden) {
  hidden = false;
  auto it = store.find(kVars);
  if (it == store.end()) return nullptr;
  const Vars* vars = std::get_if<Vars>(&it->second);
  // True only when "vars" exists but holds a plain value; a missing entry gives null without
  // hiding.
  hidden = vars == nullptr;
  return vars;
}

Vars& EvalContext::own_vars() {
  if (!own_vars_) {
    auto it = store_.find(kVars);
    if (it == store_.end() || !std::holds_alternative<Vars>(it->second)) {
      it = store_.insert_or_assign(kVars, Vars{}).first;
    }
    own_vars_ = &std::get<Vars>(it->second);
  }
  return *own_vars_;
}

const ContextEntry* EvalContext::find(const std::string& key) const {
  if (auto it = store_.find(key); it != store_.end()) return &it->second;
  if (shared_) {
    if (auto it = shared_->find(key); it != shared_->end()) return &it->second;
  }
  return nullptr;
}

text::Value EvalContext::get_var(std::string_view name) const {
  // The context's own variables first, then those of the shared store.
  const std::string key(name);
  bool hidden = false;
  // Before the first write own_vars_ is null, so the own store is searched; a plain "vars" there
  // hides the shared variables as well.
  const Vars* own = own_vars_ ? own_vars_ : vars_of(store_, hidden);
  if (hidden) return {};
  if (own) {
    if (auto v = own->find(key); v != own->end()) return v->second;
  }
  if (shared_hidden_ || !shared_vars_) return {};
  if (auto v = shared_vars_->find(key); v != shared_vars_->end()) return v->second;
  return {};
}

void EvalContext::set_var(const std::string& name, text::Value value) {
  own_vars().insert_or_assign(name, std::move(value));
}

std::vector<std::string> EvalContext::var_names() const {
  std::vector<std::string> names;
  const Vars* own = nullptr;
  if (auto it = store_.find(kVars); it != store_.end()) own = std::get_if<Vars>(&it->second);
  const Vars* shared = nullptr;
  if (shared_) {
    if (auto it = shared_->find(kVars); it != shared_->end()) shared = std::get_if<Vars>(&it->second);
  }
  names.reserve((own ? own->size() : 0) + (shared ? shared->size() : 0));
  if (own) {
    for (const auto& [name, _] : *own) names.push_back(name);
  }
  // A name in both maps is listed once, from the own map, just as get_var prefers the own value.
  if (shared)
    for (const auto& [name, _] : *shared)
      if (!own || !own->count(name)) names.push_back(name);
  return names;
}

text::Value EvalContext::get(const std::string& key) const {
  const ContextEntry* entry = find(key);
  // An entry that holds a variable map, not a Value, reads as an empty Value.
  const text::Value* v = entry ? std::get_if<text::Value>(entry) : nullptr;
  return v ? *v : text::Value{};
}

void EvalContext::set(const std::string& key, text::Value value) {
  // Setting "vars" replaces the map own_vars_ points at, so the cache is dropped. Other keys leave
  // it valid, because unordered_map keeps element references across rehashing.
  if (key == kVars) own_vars_ = nullptr;
  store_.insert_or_assign(key, std::move(value));
}

std::optional<text::DateTime> EvalContext::datetime() const {
  text::Value v = get("datetime");
  if (const text::DateTime* dt = v.datetime()) return *dt;
  return std::nullopt;
}

std::optional<std::string> EvalContext::timezone() const {
  text::Value v = get("timezone");
  if (auto tz = v.tz()) return std::string(*tz);
  return std::nullopt;
}

}  // namespace ravix::eval
