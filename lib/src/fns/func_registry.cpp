#include "fns/func_registry.h"

namespace ravix::fns {

void FuncRegistry::add(std::string_view name, std::span<const std::string_view> words,
                       std::shared_ptr<const FuncHandler> handler) {
  for (std::string_view word : words) words_.add(name, word);
  handlers_.insert_or_assign(std::string(name), std::move(handler));
}

std::optional<model::Value> FuncRegistry::call(std::string_view name, std::span<const model::Value> args,
                                              const std::optional<model::DateTime>& clock) const {
  auto it = handlers_.find(name);
  if (it == handlers_.end() || !it->second) return std::nullopt;
  return it->second->call(name, args, clock);
}

}  // namespace ravix::fns
