/*
 * Gives a ScaleManager the three scales k, M and b at powers 3, 6 and 9. When prepared words exist
 * and the locale file is empty, the words come from the loaded detector and each scale is
 * registered with no words. Otherwise each scale is registered with the localizer's variants for
 * its words key.
 */
#include "units/scale_manager.h"

#include <array>

namespace ravix::units {

namespace {

struct ScaleRow {
  std::string_view name;
  int exponent;
  std::string_view words_key;
};

constexpr std::array<ScaleRow, 3> kScales = {{
    {"k", 3, "thousand.variants"},
    {"M", 6, "million.variants"},
    {"b", 9, "billion.variants"},
}};

}  // namespace

void ScaleManager::register_scale(const std::string& name, int exponent, const std::vector<std::string>& words) {
  // insert_or_assign means a second registration of the same name replaces its exponent.
  exponents_.insert_or_assign(name, exponent);
  for (const std::string& w : words) detector_.add(name, w);
}

std::optional<int> ScaleManager::exponent(std::string_view name) const {
  auto it = exponents_.find(name);
  if (it == exponents_.end()) return std::nullopt;
  return it->second;
}

void register_scale_words(const locale::Localizer& loc, ScaleManager& scales) {
  // Without a locale file the words are the built-in ones the build entered.
  if (const text::PreparedDetector* prepared = prepared_scale_words(); prepared && loc.locale().size() == 0) {
    scales.use_prepared_words(*prepared);
    for (const ScaleRow& s : kScales) scales.register_scale(std::string(s.name), s.exponent, {});
    return;
  }
  for (const ScaleRow& s : kScales) scales.register_scale(std::string(s.name), s.exponent, loc.variants(s.words_key));
}

}  // namespace ravix::units
