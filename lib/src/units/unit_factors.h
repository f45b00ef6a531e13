#pragma once
// The factor table of the unit catalogue: for each internal unit name, the
// unit it is defined against and the factor to it.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "decimal/decimal.h"

namespace ravix::units {

class UnitFactors {
 public:
  using Inner = std::unordered_map<std::string, Decimal>;

  // One `name` equals `factor` of `base`; replaces an equal key.
  void set(const std::string& name, const std::string& base, const Decimal& factor);

  // The factor from `from` to `to`, when `to` is the unit `from` is defined against.
  std::optional<Decimal> factor(std::string_view from, std::string_view to) const;
  // The entries of `name`; nothing when the unit is not in the table.
  const Inner* entries(std::string_view name) const;
  size_t size() const { return table_.size(); }
  // fn(name, base, factor) for every factor, in no particular order.
  template <class Fn>
  void for_each(Fn&& fn) const {
    for (const auto& [name, inner] : table_)
      for (const auto& [base, factor] : inner) fn(name, base, factor);
  }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, Inner, Hash, std::equal_to<>> table_;
};

}  // namespace ravix::units
