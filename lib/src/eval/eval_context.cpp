#include "eval/eval_context.h"

namespace ravix::eval {

namespace {
const char kVars[] = "vars";
}  // namespace

void store_set_var(Store& store, const std::string& name, text::Value value) {
  auto it = store.find(kVars);
  if (it == store.end() || !std::holds_alternative<Vars>(it->second)) {
    it = store.insert_or_assign(kVars, Vars{}).first;
  }
  std::get<Vars>(it->second).insert_or_assign(name, std::move(value));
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
  for (const Store* store : {&store_, shared_}) {
    if (!store) continue;
    auto it = store->find(kVars);
    if (it == store->end()) continue;
    const Vars* vars = std::get_if<Vars>(&it->second);
    if (!vars) return {};
    if (auto v = vars->find(key); v != vars->end()) return v->second;
  }
  return {};
}

void EvalContext::set_var(const std::string& name, text::Value value) { store_set_var(store_, name, std::move(value)); }

std::vector<std::string> EvalContext::var_names() const {
  std::vector<std::string> names;
  const Vars* own = nullptr;
  if (auto it = store_.find(kVars); it != store_.end()) own = std::get_if<Vars>(&it->second);
  if (own) {
    names.reserve(own->size());
    for (const auto& [name, _] : *own) names.push_back(name);
  }
  if (shared_) {
    if (auto it = shared_->find(kVars); it != shared_->end()) {
      if (const Vars* vars = std::get_if<Vars>(&it->second))
        for (const auto& [name, _] : *vars)
          if (!own || !own->count(name)) names.push_back(name);
    }
  }
  return names;
}

text::Value EvalContext::get(const std::string& key) const {
  const ContextEntry* entry = find(key);
  const text::Value* v = entry ? std::get_if<text::Value>(entry) : nullptr;
  return v ? *v : text::Value{};
}

void EvalContext::set(const std::string& key, text::Value value) { store_.insert_or_assign(key, std::move(value)); }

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
