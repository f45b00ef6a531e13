#include "eval/eval_context.h"

namespace ravix::eval {

namespace {
const char kVars[] = "vars";
const char kEvalLevel[] = "eval_level";
}  // namespace

void store_set_var(Store& store, const std::string& name, text::Value value) {
  auto it = store.find(kVars);
  if (it == store.end() || !std::holds_alternative<Vars>(it->second)) {
    it = store.insert_or_assign(kVars, Vars{}).first;
  }
  std::get<Vars>(it->second).insert_or_assign(name, std::move(value));
}

text::Value EvalContext::get_var(std::string_view name) const {
  auto it = store_.find(kVars);
  if (it == store_.end()) return {};
  const Vars* vars = std::get_if<Vars>(&it->second);
  if (!vars) return {};
  auto v = vars->find(std::string(name));
  return v == vars->end() ? text::Value{} : v->second;
}

void EvalContext::set_var(const std::string& name, text::Value value) { store_set_var(store_, name, std::move(value)); }

std::vector<std::string> EvalContext::var_names() const {
  std::vector<std::string> names;
  auto it = store_.find(kVars);
  if (it == store_.end()) return names;
  if (const Vars* vars = std::get_if<Vars>(&it->second)) {
    names.reserve(vars->size());
    for (const auto& [name, _] : *vars) names.push_back(name);
  }
  return names;
}

text::Value EvalContext::get(const std::string& key) const {
  auto it = store_.find(key);
  if (it == store_.end()) return {};
  const text::Value* v = std::get_if<text::Value>(&it->second);
  return v ? *v : text::Value{};
}

void EvalContext::set(const std::string& key, text::Value value) { store_.insert_or_assign(key, std::move(value)); }

int64_t EvalContext::eval_level() const {
  auto it = store_.find(kEvalLevel);
  if (it == store_.end()) return 0;
  const text::Value* v = std::get_if<text::Value>(&it->second);
  if (!v) return 0;
  return v->integer().value_or(0);
}

void EvalContext::set_eval_level(int64_t level) { set(kEvalLevel, text::Value{}.with_number_from_int(level)); }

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
