/*
 * Reads the start-up settings through an environment lookup that callers can swap out. The three
 * download addresses fall back to the built-in defaults only when their variable is unset. The
 * system's language tag comes from the POSIX locale variables, in the form the vocabulary
 * addresses use.
 */
#include "engine/startup_settings.h"

#include <cstdlib>

#include "remote/document.h"

namespace ravix::engine {

std::optional<std::string> process_env(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}

StartupSettings StartupSettings::from_env(const EnvLookup& env) {
  StartupSettings s;
  s.rates_url = env("RAVIX_RATES_URL").value_or(RAVIX_DEFAULT_RATES_URL);
  s.crypto_url = env("RAVIX_CRYPTO_URL").value_or(RAVIX_DEFAULT_CRYPTO_URL);
  s.locales_url = env("RAVIX_LOCALES_URL").value_or(RAVIX_DEFAULT_LOCALES_URL);
  s.system_language = engine::system_language(env);
  return s;
}

std::optional<std::string> system_language(const EnvLookup& env) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::optional<std::string> value = env(name);
    if (!value || value->empty()) continue;
    // Cuts the codeset and modifier, so "de_AT.UTF-8@euro" keeps "de_AT". A value that starts with
    // "." leaves an empty tag, which, like "C", ends the search with no language instead of trying
    // the next variable.
    std::string tag = value->substr(0, value->find_first_of(".@"));
    if (tag.empty() || tag == "C" || tag == "POSIX") return std::nullopt;
    for (char& c : tag) {
      if (c == '_') c = '-';
    }
    return tag;
  }
  return std::nullopt;
}

std::string language_of_tag(std::string_view tag) { return std::string(tag.substr(0, tag.find('-'))); }

std::string locale_address(std::string_view base, std::string_view language) {
  return std::string(base) + "/" + remote::percent_encode(language) + ".strings";
}

}  // namespace ravix::engine
