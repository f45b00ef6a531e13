#pragma once
// What the start-up task takes from the environment: the download addresses
// and the user's language.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ravix::engine {

// Looks up an environment variable; nothing when it is unset.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;
std::optional<std::string> process_env(const char* name);

struct StartupSettings {
  // Full document addresses; an empty one turns that download off.
  std::string rates_url;
  std::string crypto_url;
  // The folder of vocabulary files, <locales_url>/<language>.strings.
  std::string locales_url;
  // The system's preferred language tag ("de-AT"), if it names one.
  std::optional<std::string> system_language;

  // RAVIX_RATES_URL, RAVIX_CRYPTO_URL and RAVIX_LOCALES_URL override the
  // built-in addresses, even when set to "".
  static StartupSettings from_env(const EnvLookup& env = process_env);
};

// From LC_ALL, LC_MESSAGES, LANG (the first set and non-empty one):
// "de_AT.UTF-8@euro" gives "de-AT"; "C" and "POSIX" name no language.
std::optional<std::string> system_language(const EnvLookup& env);

// The part of a tag before the first "-": "de-AT" gives "de".
std::string language_of_tag(std::string_view tag);

// <base>/<language>.strings, the language percent-encoded.
std::string locale_address(std::string_view base, std::string_view language);

}  // namespace ravix::engine
