#include "units/unit_factors.h"

namespace ravix::units {

void UnitFactors::set(const std::string& name, const std::string& base, const Decimal& factor) {
  table_[name].insert_or_assign(base, factor);
}

const UnitFactors::Inner* UnitFactors::entries(std::string_view name) const {
  auto it = table_.find(name);
  return it == table_.end() ? nullptr : &it->second;
}

std::optional<Decimal> UnitFactors::factor(std::string_view from, std::string_view to) const {
  const Inner* inner = entries(from);
  if (!inner) return std::nullopt;
  auto it = inner->find(std::string(to));
  if (it == inner->end()) return std::nullopt;
  return it->second;
}

}  // namespace ravix::units
